#pragma once
// Which application the host runs.
#include <memory>

#include "HostOptions.h"
#include "engine/platform/Application.h"

// Null (with a log line) when the options name something the game refuses.
std::unique_ptr<engine::Application> makeApplication(const HostOptions& options);
