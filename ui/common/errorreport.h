// The general error report: an error that escapes a handler is shown in a message box with its
// description, and the program goes on.
#pragma once

#include <exception>
#include <utility>

void ReportError(const std::exception& Error);

// Runs a handler; an error escaping it is reported instead of travelling through Qt's frames.
template <class Handler> void Guarded(Handler&& Run) {
    try {
        std::forward<Handler>(Run)();
    } catch (const std::exception& Error) {
        ReportError(Error);
    }
}
