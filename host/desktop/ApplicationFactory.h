#pragma once
// Which application the host runs.
#include <memory>

#include "HostOptions.h"
#include "engine/platform/Application.h"

std::unique_ptr<engine::Application> makeApplication(const HostOptions& options);
