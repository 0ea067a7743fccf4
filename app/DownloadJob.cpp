#include "app/DownloadJob.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "app/ImageAddressList.h"
#include "app/MainWindow.h"
#include "services/FileWrite.h"
#include "services/HttpFileRead.h"
#include "forms/Runtime.h"

namespace {

// A job as StopDownloadJobs sees it. Both members are guarded by runningLock.
struct RunningJob {
  bool stopped = false;
  FileWriter* file = nullptr;  // the picture in progress
};

// What one job works on: its own copy of the list and shares of the controls it writes, which
// stay valid even when the main window goes away during the job.
struct JobInput {
  std::vector<Text> addresses;
  std::shared_ptr<Control> countLabel, progress, tabs, folderBox;
  std::shared_ptr<RunningJob> running;
};

std::mutex pendingLock;
std::deque<JobInput> pending;

std::mutex runningLock;
std::vector<std::shared_ptr<RunningJob>> running;

bool Stopped(const RunningJob& job) {
  std::lock_guard<std::mutex> lock(runningLock);
  return job.stopped;
}

// The file of one picture, written piece by piece as the picture arrives. Opening, each piece and
// the end all happen under the lock, so that a stop comes before or after any of them, never inside.
// The file is opened before the request, so an empty file stands for a picture that could not be
// fetched; a file that cannot be opened still gets its request, whose bytes are dropped, so the
// requests stay the same whatever the folder.
class PictureFile : public HttpBodyTaker {
 public:
  PictureFile(RunningJob& job, const std::wstring& name) : job_(job) {
    std::lock_guard<std::mutex> lock(runningLock);
    if (job_.stopped) return;
    file_.emplace(name);
    job_.file = &*file_;
  }
  ~PictureFile() {
    std::lock_guard<std::mutex> lock(runningLock);
    job_.file = nullptr;
  }
  bool Take(const unsigned char* data, size_t size) override {
    std::lock_guard<std::mutex> lock(runningLock);
    if (job_.stopped) return false;
    file_->Write(data, size);
    return true;
  }
  // A failed picture leaves an empty file, whatever had arrived before it failed.
  void Fetch(const Text& address) {
    if (!file_ || HttpFileRead(address, *this) != HttpReadResult::Failed) return;
    std::lock_guard<std::mutex> lock(runningLock);
    file_->Truncate();
  }

 private:
  RunningJob& job_;
  std::optional<FileWriter> file_;
};

// Pass n of count: n / count * 100 in double precision, in that order, each step a double, then
// truncated (29 of 100 gives 28).
int ProgressPosition(size_t n, size_t count) {
  const double share = static_cast<double>(n) / static_cast<double>(count);
  const double percent = share * 100.0;
  return static_cast<int>(percent);
}

void Run(JobInput& job) {
  const size_t count = job.addresses.size();
  for (size_t n = 1; n <= count; ++n) {
    if (Stopped(*job.running)) return;
    try {
      job.countLabel->SetText("下载开始" + std::to_string(n) + "/" + std::to_string(count));
      const std::wstring fileName =
          job.folderBox->GetWideText() + L"\\" + std::to_wstring(n) + L".jpg";
      PictureFile(*job.running, fileName).Fetch(job.addresses[n - 1]);
    } catch (const std::bad_alloc&) {
      // Out of memory for this picture: it counts as a failed one, and the job goes on.
    }
    if (Stopped(*job.running)) return;
    job.progress->SetPosition(ProgressPosition(n, count));
  }
  job.tabs->SetCurrentPage(0);
  job.countLabel->SetText("下载完毕");
}

}  // namespace

void StartDownloadJob() {
  Form* form = MainWindowForm();
  if (!form) return;
  try {
    JobInput input{*ImageAddressList, form->Share("标签3"), form->Share("进度条1"),
                   form->Share("高级选择夹1"), form->Share("编辑框2"),
                   std::make_shared<RunningJob>()};
    std::lock_guard<std::mutex> runningHeld(runningLock);
    std::lock_guard<std::mutex> pendingHeld(pendingLock);
    running.push_back(input.running);
    pending.push_back(std::move(input));
  } catch (const std::bad_alloc&) {
    return;  // no memory for the job's own copy of the list: no job
  }
  if (!StartThread(DownloadJob)) {
    std::lock_guard<std::mutex> runningHeld(runningLock);
    std::lock_guard<std::mutex> pendingHeld(pendingLock);
    pending.pop_back();
    running.pop_back();
  }
}

void DownloadJob() {
  JobInput job;
  {
    std::lock_guard<std::mutex> lock(pendingLock);
    if (pending.empty()) return;
    job = std::move(pending.front());
    pending.pop_front();
  }
  try {
    Run(job);
  } catch (const std::bad_alloc&) {
    // Not even the captions could be made: the job ends here rather than the program.
  }
  std::lock_guard<std::mutex> lock(runningLock);
  running.erase(std::remove(running.begin(), running.end(), job.running), running.end());
}

void StopDownloadJobs() {
  std::lock_guard<std::mutex> lock(runningLock);
  for (const auto& job : running) {
    job->stopped = true;
    if (job->file) job->file->Truncate();
  }
  running.clear();
}
