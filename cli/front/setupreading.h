// The front's side of the setup record (setupkey.h): reading the setup an earlier run of the full
// renderer resolved and wrote (setupwriting.h), so that the lean path draws without Qt.
#pragma once

#include "options.h"
#include "setupkey.h"

#include <optional>

// The setup of a run with these options, when an earlier run recorded it and its settings files
// are unchanged.
std::optional<ResolvedSetup> ReadSetupRecord(const RenderOptions& Options);
