#pragma once

#include <engine/engine_api.h>

namespace ludo::host {

// Registers the host's five plug-ins with the engine, each under its own name.
void RegisterAllPlugins(LudoEngineRef registry);

}  // namespace ludo::host
