#pragma once
// Stores every picture of a list as a numbered file in the folder box's folder, on its own thread.

// Called on the window thread by the start button: hands the job a copy of ImageAddressList and
// starts its thread. A later address change or a second job never changes what this job reads.
void StartDownloadJob();

// The body of the job's thread.
void DownloadJob();

// Called when the main window goes: every job started so far writes nothing more. A picture in
// progress is cut back to an empty file at once, before this returns, so that nothing is left half
// written however soon the process ends; the job then starts no further picture and shows nothing.
void StopDownloadJobs();
