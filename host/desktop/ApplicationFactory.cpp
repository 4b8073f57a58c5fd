#include "ApplicationFactory.h"

#include "Showcase.h"

std::unique_ptr<engine::Application> makeApplication(const HostOptions& options) {
    return std::make_unique<Showcase>(options);
}
