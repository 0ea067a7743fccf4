// Types one article address into the real main window and reports what the extraction found.
//   page_fetch_bench ARTICLE_ADDRESS
// bench/hostile/run watches this process's memory while it runs.
#include <windows.h>

#include <cstdio>

#include "app/ImageAddressList.h"
#include "app/MainWindow.h"
#include "app/StartUp.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: page_fetch_bench ARTICLE_ADDRESS\n");
    return 2;
  }
  StartUp();
  Form* form = LoadMainWindow(Form::Mode::Modeless);
  if (!form) return 1;
  const ULONGLONG start = GetTickCount64();
  (*form)["编辑框1"].SetText(argv[1]);
  std::printf("pictures %zu in %.2f s\n", ImageAddressList->size(), (GetTickCount64() - start) / 1000.0);
  std::fflush(stdout);
  // The window's teardown is not what is measured.
  ExitProcess(0);
}
