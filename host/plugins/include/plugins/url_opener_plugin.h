/* Opens web addresses in the user's browser; an outside library the host imports at load time. */
#ifndef LUDO_PLUGINS_URL_OPENER_PLUGIN_H_
#define LUDO_PLUGINS_URL_OPENER_PLUGIN_H_

#include <engine/engine_api.h>
#include <plugins/plugin_export.h>

#if defined(__cplusplus)
extern "C" {
#endif

#define LUDO_URL_OPENER_PLUGIN_NAME "url_opener"

/* Registers the plug-in's channel with the registrar; a NULL registrar is ignored. */
LUDO_URL_OPENER_PLUGIN_EXPORT void UrlOpenerPluginRegister(LudoEnginePluginRegistrarRef registrar);

#if defined(__cplusplus)
}
#endif

#endif /* LUDO_PLUGINS_URL_OPENER_PLUGIN_H_ */
