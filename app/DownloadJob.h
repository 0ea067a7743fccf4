#pragma once
// Stores every picture of a list as a numbered file in the folder box's folder, on its own thread.
#include <memory>
#include <vector>

#include "forms/Control.h"
#include "text/Text.h"

// What one job works on: its own copy of the picture addresses, so that a later address change or
// a second job never changes what it reads, and shares of the main window's controls it reads and
// writes, which stay valid even when the window goes away during the job.
struct DownloadJobInput {
  std::vector<Text> addresses;
  std::shared_ptr<Control> countLabel, progress, tabs, folderBox;
};

// Called on the window thread by the start button: starts a thread that runs the job on `input`.
// False when no thread could be started (then there is no job).
bool StartDownloadJob(DownloadJobInput input);

// Called when the main window goes: every job started so far writes nothing more. A picture in
// progress is cut back to an empty file at once, before this returns, so that nothing is left half
// written however soon the process ends; the job then starts no further picture and shows nothing.
void StopDownloadJobs();
