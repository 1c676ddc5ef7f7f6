// Objects whose class leaves the runtime (its module unloads) stay in their databases as
// proxies: the class's DXF name, C++ name, application name and proxy flags, and every group
// the object filed, so that a later save writes them back whole.
#pragma once

class ZcDbDatabase;
class ZcRxClass;

namespace platform {

// The databases that live now (made and not yet deleted).
void Note_Live_Database(ZcDbDatabase* db);
void Forget_Live_Database(ZcDbDatabase* db);

// Replaces every closed object of the class, or of a class derived from it, in every living
// database by a proxy holding what it filed; the object keeps its id, handle, owner,
// extension dictionary, extended data and reactors. An object open at the time is left.
void Keep_Objects_As_Proxies(ZcRxClass* leaving);

}  // namespace platform
