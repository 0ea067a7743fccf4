// Downloads one picture list through the main window and its start button, then ends.
//   picture_download FOLDER ADDRESS...
// Prints the seconds the job took; the process's memory is measured from outside.
#include <windows.h>

#include <cstdio>
#include <string>

#include "app/ImageAddressList.h"
#include "app/MainWindow.h"
#include "app/StartUp.h"
#include "forms/Runtime.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: picture_download FOLDER ADDRESS...\n");
    return 2;
  }
  StartUp();
  Form* form = LoadMainWindow(Form::Mode::Modeless);
  if (!form) return 1;
  ImageAddressList->assign(argv + 2, argv + argc);
  (*form)["编辑框2"].SetText(argv[1]);
  (*form)["按钮2"].SetDisabled(false);
  const ULONGLONG start = GetTickCount64();
  SendMessageW((*form)["按钮2"].Handle(), BM_CLICK, 0, 0);
  while ((*form)["标签3"].GetText() != "下载完毕") {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    ProcessPendingEvents();
  }
  std::printf("job: %zu pictures in %.1f s\n", ImageAddressList->size(),
              static_cast<double>(GetTickCount64() - start) / 1000.0);
  form->Destroy();
  return 0;
}
