// The threads a run over many files draws them with.
#pragma once

#include <cstddef>
#include <functional>

// How many workers draw Jobs files: Asked (-j), else one per core this process may run on; never
// more than there are files, never none.
int WorkerCount(int Asked, size_t Jobs);

// Runs Work on Count threads at once, this one among them, and returns when every one has.
void RunWorkers(int Count, const std::function<void()>& Work);
