// Sessions that copy a drawing's entities into other drawings by every road, on a drawing of
// the sample's sheets, in the folders of a Cadhost_Runner.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "cadhost_runner.h"

// What a session of the copy roads runs on, and where its steps differ.
struct Copy_Roads {
    Copy_Roads(std::string generator, std::string library)
        : generator(std::move(generator)), library(std::move(library))
    {
    }

    std::string generator;                      // a script of tests/e2e writing the two drawings
    std::string library;                        // the library drawing's name in "图框 库"
    std::string drawing = "样图.dxf";           // the drawing's name in "图纸"
    std::vector<std::string> generator_words;   // given to the generator after the sample drawing
    std::string first;                          // steps before every road's
    bool turned = true;                         // the frame placed turned a quarter
    std::string corner = "490,-10";             // the single plot's window: one corner
    std::string opposite = "930,307";           // and the opposite one
    std::string single = "出图/单张.dxf";       // the single plot's drawing file
    std::string save;                           // cadhost's --save, from the runner's folder; "" for none
};

// Writes the drawing "图纸/<drawing>" and the library drawing "图框 库/<library>" with the
// generator (called with the sample drawing, the generator's words and the two paths), then runs
// cadhost with the 2025 module on the drawing, started in the runner's folder, with the steps
// `first` and then every road's:
// - the batches' drawing files (format 6) of the sheets of model space and the layouts:
//   KV_DivezUrez_2 into "出图/块" ("存为图块" on) and "出图/散" (off), KV_DivezUrez_4 into
//   "出图/签块" and "出图/签散";
// - KV_DivezUrez_22 placing the first frame of "图框 库" by its centre, unscaled and without scale
//   text, at 5000,5000, far from the sheets (turned a quarter when `turned`); the drawing saved
//   as "出图/放置.dxf";
// - last the single plot (KV_DivezUrez_1) of the window corner .. opposite (by default the second
//   sheet) into the file `single`, which it then opens.
// A generator that prints anything fails the run (status -1, what it printed in err).
Cadhost_Run Run_Copy_Roads(const Cadhost_Runner& runner, const Copy_Roads& roads);
