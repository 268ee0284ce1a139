#pragma once

// Saves the calling thread's current folder; PopCurrentFolder restores it. Pairs nest and must
// match on one thread. While the file system has one folder for all threads, the first push
// holds FolderStackLock until its pop, so code between them must not wait for a thread that
// opens files.
void PushCurrentFolder();
void PopCurrentFolder();
