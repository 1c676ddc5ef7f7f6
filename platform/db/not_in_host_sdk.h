// NOT_IN_HOST_SDK marks what this host offers and the real host's SDK does not: a member, a free
// function, an enum (with its enumerators), or a member's parameter form that the SDK's member of
// that name does not take. The platform's own code may use it, the module only through
// core/host_adapter.h. Every layer of the platform marks with it.
#pragma once

#define NOT_IN_HOST_SDK
