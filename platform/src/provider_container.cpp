// The container is a template; this unit gives its moc output a home.
#include "platform/provider_container.h"
