#include "app/DownloadJob.h"

#include <functional>
#include <mutex>
#include <new>
#include <optional>
#include <string>

#include "forms/Runtime.h"
#include "services/FileWrite.h"
#include "services/HttpFileRead.h"

namespace {

// A job as StopDownloadJobs sees it. Both members are guarded by runningLock.
struct RunningJob {
  bool stopped = false;
  FileWriter* file = nullptr;  // the picture in progress
};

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

void Run(const DownloadJobInput& job, RunningJob& running) {
  const size_t count = job.addresses.size();
  for (size_t n = 1; n <= count; ++n) {
    if (Stopped(running)) return;
    try {
      job.countLabel->SetText("下载开始" + std::to_string(n) + "/" + std::to_string(count));
      const std::wstring fileName =
          job.folderBox->GetWideText() + L"\\" + std::to_wstring(n) + L".jpg";
      PictureFile(running, fileName).Fetch(job.addresses[n - 1]);
    } catch (const std::bad_alloc&) {
      // Out of memory for this picture: it counts as a failed one, and the job goes on.
    }
    if (Stopped(running)) return;
    job.progress->SetPosition(ProgressPosition(n, count));
  }
  job.tabs->SetCurrentPage(0);
  job.countLabel->SetText("下载完毕");
}

// The whole body of a job's thread.
void DownloadJob(const DownloadJobInput& job, const std::shared_ptr<RunningJob>& self) {
  try {
    Run(job, *self);
  } catch (const std::bad_alloc&) {
    // Not even the captions could be made: the job ends here rather than the program.
  }
  std::lock_guard<std::mutex> lock(runningLock);
  std::erase(running, self);
}

}  // namespace

bool StartDownloadJob(DownloadJobInput input) {
  try {
    auto self = std::make_shared<RunningJob>();
    std::function<void()> body = [job = std::move(input), self] { DownloadJob(job, self); };
    // Registered before its thread runs, so that a stop that comes first still reaches it.
    std::lock_guard<std::mutex> lock(runningLock);
    running.push_back(self);
    if (StartThread(std::move(body))) return true;
    running.pop_back();
  } catch (const std::bad_alloc&) {
    // No memory for the job's record or its thread's routine: no job.
  }
  return false;
}

void StopDownloadJobs() {
  std::lock_guard<std::mutex> lock(runningLock);
  for (const auto& job : running) {
    job->stopped = true;
    if (job->file) job->file->Truncate();
  }
  running.clear();
}
