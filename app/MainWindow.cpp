#include "app/MainWindow.h"

#include <shlobj.h>

#include <string>

#include "app/ImageAddressList.h"
#include "app/AboutWindow.h"
#include "app/ArticleExtraction.h"
#include "app/DownloadJob.h"
#include "dressing/DressWindow.h"
#include "forms/FormDescription.h"
#include "forms/Runtime.h"
#include "forms/WideText.h"
#include "text/DoubleByte.h"

#include "EmbeddedResources.h"

namespace {

constexpr COLORREF kAccepted = RGB(70, 178, 70);
constexpr COLORREF kRejected = RGB(255, 0, 0);

Form* mainForm = nullptr;

// Folders are asked for and kept as wide texts: in the system's ANSI code page a name may lose its
// characters, or, read as code page 936, its backslashes.
std::wstring DesktopFolder() {
  wchar_t path[MAX_PATH + 1] = {};
  if (!SHGetSpecialFolderPathW(nullptr, path, CSIDL_DESKTOPDIRECTORY, FALSE)) return {};
  std::wstring folder = path;
  if (folder.empty() || folder.back() != L'\\') folder += L'\\';
  return folder;
}

// Typed changes wait in the queue while a page is fetched, but a text set from another thread
// arrives at once; such a change is taken up when the running extraction has ended, so that two
// extractions never run on top of each other.
bool extracting = false;
bool changedMeanwhile = false;

void AddressChanged() {
  if (extracting) {
    changedMeanwhile = true;
    return;
  }
  extracting = true;
  do {
    changedMeanwhile = false;
    if (!mainForm || !CheckAddress()) break;
    ExtractArticleImages();
    if (!mainForm) break;
    ShowFoundCount();
    (*mainForm)["按钮2"].SetDisabled(false);
  } while (changedMeanwhile);
  extracting = false;
}

// The folder dialog is modal to the active window and keeps the program's other windows disabled.
void ChooseFolder() {
  HWND owner = GetActiveWindow();
  const std::vector<HWND> disabled = DisableOtherWindows(owner);

  const std::wstring title = WideFromText("选择图片存放位置");
  BROWSEINFOW info{};
  info.hwndOwner = owner;
  info.lpszTitle = title.c_str();
  info.ulFlags = BIF_EDITBOX;
  PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&info);
  ReenableWindows(disabled);
  if (!chosen) return;
  wchar_t path[MAX_PATH + 1] = {};
  const bool isPath = SHGetPathFromIDListW(chosen, path) && path[0] != L'\0';
  CoTaskMemFree(chosen);
  if (isPath && mainForm) (*mainForm)["编辑框2"].SetWideText(path);
}

void StartDownload() {
  (*mainForm)["高级选择夹1"].SetCurrentPage(1);
  StartDownloadJob();
}

void Created(Form& form) {
  mainForm = &form;
  form["图片框1"].SetPicture(kMainBadgePicture, kMainBadgePicture_size);
  form["图片框3"].SetPicture(kMainBannerPicture, kMainBannerPicture_size);
  form["编辑框1"].onTextChanged = AddressChanged;
  form["按钮1"].onClick = ChooseFolder;
  form["按钮2"].onClick = StartDownload;
  form["按钮3"].onClick = [] { LoadAboutWindow(Form::Mode::Modeless); };
  form.onDestroyed = [](Form&) {
    mainForm = nullptr;
    StopDownloadJobs();  // a job writes nothing once the window that started it is gone
  };

  // Skin 9, first variant, with the layered shadow at once; the result is not looked at.
  DressWindow(form.Handle(), {}, 9, 1, {}, {}, {}, {}, {}, 1);
  SetFocus(form.Handle());
  form["编辑框2"].SetWideText(DesktopFolder());
  form["按钮2"].SetDisabled(true);
}

}  // namespace

Form* LoadMainWindow(Form::Mode mode) {
  const std::string description(reinterpret_cast<const char*>(kMainForm), kMainForm_size);
  return Form::Load(ParseFormDescription(description), mode, Created);
}

Form* MainWindowForm() { return mainForm; }

bool CheckAddress() {
  Control& status = (*mainForm)["标签1"];
  const Text address = (*mainForm)["编辑框1"].GetText();
  // Searched character by character: a host whose first letter is the second byte of a
  // double-byte character is not the host.
  const bool accepted = FindText(ContentOf(address), std::string(kArticleHost) + "/a/ac") != -1;
  status.SetText(accepted ? " 网址正确" : " 请检查网址");
  status.SetBackColour(static_cast<int>(accepted ? kAccepted : kRejected));
  return accepted;
}

void ShowFoundCount() {
  (*mainForm)["标签3"].SetText("发现图片" + std::to_string(ImageAddressList->size()));
}
