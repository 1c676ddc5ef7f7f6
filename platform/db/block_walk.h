// Recursive walks of block definitions (extents, drawing, exploding nested references) go
// through Block_Walk_Guard: a definition already on the walk (a block that holds itself,
// directly or through others, as a damaged drawing may) or nesting deeper than
// kMaxBlockNesting ends that branch of the walk.
#pragma once
#include <array>
#include <compare>
#include <cstdint>
#include <vector>

#include "db/dbid.h"
#include "db/gi.h"

class ZcDbBlockReference;

namespace platform {

constexpr int kMaxBlockNesting = 64;

class Block_Walk_Guard {
public:
    explicit Block_Walk_Guard(ZcDbObjectId blockId);
    ~Block_Walk_Guard();
    Block_Walk_Guard(const Block_Walk_Guard&) = delete;
    Block_Walk_Guard& operator=(const Block_Walk_Guard&) = delete;
    // True when the walk must not enter the definition.
    bool refused() const { return mRefused; }

private:
    bool mRefused = false;
};

// The definitions on this thread's walk, outermost first.
const std::vector<ZcDbObjectId>& Block_Walk_Path();

// A copy of a block as a walk places it: the block, and the reference's block transform after
// the transform of the space it lies in. Two references of one copy draw the same.
struct Block_Copy {
    int64_t block = 0;
    std::array<double, 16> placement{};
    auto operator<=>(const Block_Copy&) const = default;
};
// The copy the reference places under outer; false for a reference that is more than its
// block (attributes or a clip boundary of its own).
bool Block_Copy_Of(const ZcDbBlockReference& reference, const ZcGeMatrix3d& outer, Block_Copy& copy);

// The clip boundary of a reference's enabled spatial filter ("ACAD_FILTER" / "SPATIAL" in its
// extension dictionary), in the coordinates the reference is placed in (its block transform
// applied). False when the reference is not clipped.
bool Block_Clip_Boundary(const ZcDbBlockReference* ref, ZcGiClipBoundary& boundary);

}  // namespace platform
