// NOT_IN_HOST_SDK marks a member that this host offers and the real host's SDK does not:
// the platform's own code may call it, the module only through core/host_adapter.h.
#pragma once

#define NOT_IN_HOST_SDK
