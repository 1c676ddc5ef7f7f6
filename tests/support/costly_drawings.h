// Small drawings that cost much to draw, pick or plot when the work is not bounded, as DXF
// text: arrays of arrays, arcs of bulge 1e300, one text of megabytes, nests of blocks whose
// paths number 2^levels. Each holds a closed
// 420 x 297 frame at the origin. The tests and bench/costly_drawings_bench.cpp write them.
#pragma once

#include <string>

namespace costly_drawings {

inline std::string Frame_Group_Codes()
{
    return "0\nLWPOLYLINE\n8\n0\n90\n4\n70\n1\n10\n0\n20\n0\n10\n420\n20\n0\n10\n420\n20\n297\n10\n0\n20\n297\n";
}

// Block I: one line (0,0)-(1,1). Block O: an insert of I in `cells` x `cells` columns and rows
// 1 apart. Model space: the frame and an insert of O in the same array.
inline std::string Nested_Arrays(int cells)
{
    const std::string n = std::to_string(cells);
    const std::string array = "70\n" + n + "\n71\n" + n + "\n44\n1\n45\n1\n";
    return "0\nSECTION\n2\nBLOCKS\n"
           "0\nBLOCK\n2\nI\n70\n0\n10\n0\n20\n0\n30\n0\n"
           "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n0\nENDBLK\n"
           "0\nBLOCK\n2\nO\n70\n0\n10\n0\n20\n0\n30\n0\n"
           "0\nINSERT\n8\n0\n2\nI\n10\n0\n20\n0\n" + array + "0\nENDBLK\n0\nENDSEC\n"
           "0\nSECTION\n2\nENTITIES\n" + Frame_Group_Codes() +
           "0\nINSERT\n8\n0\n2\nO\n10\n0\n20\n0\n" + array + "0\nENDSEC\n0\nEOF\n";
}

// Three polylines from (100, y) to (300, y), y = 100, 150, 200, whose segment has bulge 1e300
// (an arc of nearly a whole turn and a radius beyond any page).
inline std::string Huge_Bulges()
{
    std::string text = "0\nSECTION\n2\nENTITIES\n" + Frame_Group_Codes();
    for (const char* y : {"100", "150", "200"})
        text += std::string("0\nLWPOLYLINE\n8\n0\n90\n2\n70\n0\n10\n100\n20\n") + y + "\n42\n1e300\n10\n300\n20\n" +
                y + "\n";
    return text + "0\nENDSEC\n0\nEOF\n";
}

// One TEXT of height 5 at (10, 10) whose string is `characters` letters long.
inline std::string Huge_Text(size_t characters)
{
    std::string letters(characters, 'W');
    for (size_t i = 7; i < characters; i += 8) letters[i] = 'i';
    return "0\nSECTION\n2\nENTITIES\n" + Frame_Group_Codes() + "0\nTEXT\n8\n0\n10\n10\n20\n10\n40\n5\n1\n" + letters +
           "\n0\nENDSEC\n0\nEOF\n";
}

// Blocks N0 .. N<levels - 1>, each inserting the next `copies` times at the origin at full
// size; the last holds `leaf` (group codes of entities), or inserts N0 as often for a ring.
// Model space: the frame, an insert of N0 at (100, 100) scaled by 50, and `beside` (group codes).
inline std::string Nested_Blocks(int levels, const std::string& leaf, bool ring = false, const std::string& beside = "",
                                 int copies = 2)
{
    std::string text = "0\nSECTION\n2\nBLOCKS\n";
    for (int k = 0; k < levels; ++k) {
        text += "0\nBLOCK\n2\nN" + std::to_string(k) + "\n70\n0\n10\n0\n20\n0\n30\n0\n";
        const bool last = k + 1 == levels;
        if (last && !ring) text += leaf;
        else
            for (int copy = 0; copy < copies; ++copy)
                text += "0\nINSERT\n8\n0\n2\nN" + std::to_string(last ? 0 : k + 1) + "\n10\n0\n20\n0\n";
        text += "0\nENDBLK\n";
    }
    return text + "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" + Frame_Group_Codes() +
           "0\nINSERT\n8\n0\n2\nN0\n10\n100\n20\n100\n41\n50\n42\n50\n" + beside + "0\nENDSEC\n0\nEOF\n";
}

// A circle of radius 0.5 around (0.5, 0.5): a leaf of Nested_Blocks.
inline std::string Circle_Group_Codes() { return "0\nCIRCLE\n8\n0\n10\n0.5\n20\n0.5\n40\n0.5\n"; }

// A line across the frame, (20, 20) to (400, 277).
inline std::string Line_Group_Codes() { return "0\nLINE\n8\n0\n10\n20\n20\n20\n11\n400\n21\n277\n"; }

}  // namespace costly_drawings
