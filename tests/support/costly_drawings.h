// Small drawings that cost much to draw, pick or plot when the work is not bounded, as DXF
// text: arrays of arrays, arcs of bulge 1e300, one text of megabytes. Each holds a closed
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

}  // namespace costly_drawings
