// Sessions that copy a drawing's entities into other drawings by every road, on a drawing of
// the sample's sheets, in the folders of a Cadhost_Runner.
#pragma once

#include <string>

#include "cadhost_runner.h"

// Writes the drawing "图纸/样图.dxf" and the library drawing "图框 库/<library>" with the
// generator (a script of tests/e2e, called with the sample drawing and the two paths), then runs
// cadhost with the 2025 module on the drawing, started in the runner's folder, with the steps
// `first` and then every road's:
// - the batches' drawing files (format 6) of the sheets of model space and the layouts:
//   KV_DivezUrez_2 into "出图/块" ("存为图块" on) and "出图/散" (off), KV_DivezUrez_4 into
//   "出图/签块" and "出图/签散";
// - KV_DivezUrez_22 placing the first frame of "图框 库" by its centre, unscaled and without scale
//   text, turned a quarter at 5000,5000, far from the sheets; the drawing saved as "出图/放置.dxf";
// - last the single plot (KV_DivezUrez_1) of the window 490,-10 .. 930,307 (the second sheet)
//   into "出图/单张.dxf", which it then opens.
// A generator that prints anything fails the run (status -1, what it printed in err).
Cadhost_Run Run_Copy_Roads(const Cadhost_Runner& runner, const std::string& generator, const std::string& library,
                           const std::string& first = "");
