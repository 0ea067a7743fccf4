#include "app/MainWindow.h"

#include <shlobj.h>

#include <algorithm>
#include <new>
#include <string>

#include "app/AboutWindow.h"
#include "app/ImageAddressList.h"
#include "app/ArticleExtraction.h"
#include "app/DownloadJob.h"
#include "dressing/DressWindow.h"
#include "forms/FormDescription.h"
#include "forms/Runtime.h"
#include "forms/WideText.h"
#include "text/DoubleByte.h"
#include "win/Scoped.h"

#include "EmbeddedResources.h"

namespace {

// The controls the window works with, by their form names. Every one of them must be in the form.
constexpr char kAddressBox[] = "编辑框1";
constexpr char kStatusLabel[] = "标签1";
constexpr char kTabs[] = "高级选择夹1";
constexpr char kFolderBox[] = "编辑框2";
constexpr char kBrowseButton[] = "按钮1";
constexpr char kStartButton[] = "按钮2";
constexpr char kProgress[] = "进度条1";
constexpr char kCountLabel[] = "标签3";
constexpr char kAboutButton[] = "按钮3";
constexpr char kBadge[] = "图片框1";
constexpr char kBanner[] = "图片框3";
constexpr const char* kControls[] = {kAddressBox, kStatusLabel, kTabs, kFolderBox,
                                     kBrowseButton, kStartButton, kProgress, kCountLabel,
                                     kAboutButton, kBadge, kBanner};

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

bool CheckAddress(const Text& address) {
  Control& status = (*mainForm)[kStatusLabel];
  // Searched character by character: a host whose first letter is the second byte of a
  // double-byte character is not the host.
  const bool accepted = FindText(ContentOf(address), std::string(kArticleHost) + "/a/ac") != -1;
  status.SetText(accepted ? " 网址正确" : " 请检查网址");
  status.SetBackColour(static_cast<int>(accepted ? kAccepted : kRejected));
  return accepted;
}

void ShowFoundCount() {
  (*mainForm)[kCountLabel].SetText("发现图片" + std::to_string(ImageAddressList->size()));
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
    if (!mainForm) break;
    // Read once: the check and the extraction judge and fetch the same text.
    const Text address = (*mainForm)[kAddressBox].GetText();
    if (!CheckAddress(address)) break;
    ExtractArticleImages(address);
    if (!mainForm) break;
    ShowFoundCount();
    (*mainForm)[kStartButton].SetDisabled(false);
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
  const CoTaskMemory<PIDLIST_ABSOLUTE> chosen(SHBrowseForFolderW(&info));
  ReenableWindows(disabled);
  if (!chosen) return;
  wchar_t path[MAX_PATH + 1] = {};
  const bool isPath = SHGetPathFromIDListW(chosen.get(), path) && path[0] != L'\0';
  if (isPath && mainForm) (*mainForm)[kFolderBox].SetWideText(path);
}

void StartDownload() {
  const Form& form = *mainForm;
  form[kTabs].SetCurrentPage(1);
  try {
    StartDownloadJob({*ImageAddressList, form.Share(kCountLabel), form.Share(kProgress),
                      form.Share(kTabs), form.Share(kFolderBox)});
  } catch (const std::bad_alloc&) {
    // No memory for the job's own copy of the list: no job.
  }
}

void Created(Form& form) {
  mainForm = &form;
  form[kBadge].SetPicture(kMainBadgePicture, kMainBadgePicture_size);
  form[kBanner].SetPicture(kMainBannerPicture, kMainBannerPicture_size);
  form[kAddressBox].onTextChanged = AddressChanged;
  form[kBrowseButton].onClick = ChooseFolder;
  form[kStartButton].onClick = StartDownload;
  form[kAboutButton].onClick = [] { LoadAboutWindow(Form::Mode::Modeless); };
  form.onDestroyed = [](Form&) {
    mainForm = nullptr;
    StopDownloadJobs();  // a job writes nothing once the window that started it is gone
  };

  // Skin 9, first variant, with the layered shadow at once; the result is not looked at.
  DressWindow(form.Handle(), {.skinNumber = 9, .skinVariant = 1, .shadowAtStart = 1});
  SetFocus(form.Handle());
  form[kFolderBox].SetWideText(DesktopFolder());
  form[kStartButton].SetDisabled(true);
  PrepareArticleExtractionWhenIdle();
}

}  // namespace

FormDescription MainWindowDescription() {
  return ParseFormDescription(std::string(reinterpret_cast<const char*>(kMainForm), kMainForm_size));
}

std::vector<Text> MissingMainControls(const FormDescription& description) {
  std::vector<Text> missing;
  for (const Text name : kControls) {
    const bool found = std::any_of(description.controls.begin(), description.controls.end(),
                                   [&](const ControlDescription& c) {
                                     return TextFromWide(WideFromUtf8(c.name)) == name;
                                   });
    if (!found) missing.push_back(name);
  }
  return missing;
}

Form* LoadMainWindow(Form::Mode mode, const FormDescription& description) {
  // A name the form does not hold would be a null control the first time the window used it.
  if (!MissingMainControls(description).empty()) return nullptr;
  return Form::Load(description, mode, Created);
}

Form* MainWindowForm() { return mainForm; }
