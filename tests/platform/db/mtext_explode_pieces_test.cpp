// Multiline text taken apart one piece at a time: the same pieces, in the same order, as
// explode makes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/dbcurve.h"
#include "db/dbents.h"
#include "mtext_samples.h"

namespace {

// What tells two pieces apart: their class and every property a piece is made with.
std::wstring Piece_Signature(const ZcDbEntity& piece)
{
    // The signature begins with the runtime class name, so a text and a line whose numbers happen
    // to match still differ.
    std::wstring s = piece.isA()->name();
    // std::to_wstring prints six decimal places, so two values that round to the same six decimals
    // give the same signature.
    auto add = [&s](double v) { s += L' ' + std::to_wstring(v); };
    auto add_point = [&](const ZcGePoint3d& p) { add(p.x), add(p.y), add(p.z); };
    // Only text and line pieces add their geometry; a piece of any other class adds only its class
    // name, colour and extents.
    if (const ZcDbText* text = ZcDbText::cast(&piece)) {
        s += L' ' + std::wstring(text->textStringConst());
        add_point(text->position());
        add(text->height()), add(text->rotation()), add(text->widthFactor()), add(text->oblique());
        add(text->normal().x), add(text->normal().y), add(text->normal().z);
    } else if (const ZcDbLine* line = ZcDbLine::cast(&piece)) {
        add_point(line->startPoint());
        add_point(line->endPoint());
    }
    // The colour counts by method, true colour and index together, so a piece coloured by layer
    // and one coloured by index differ even when their index matches.
    const ZcCmEntityColor colour = piece.entityColor();
    s += L" colour " + std::to_wstring(int(colour.colorMethod())) + L' ' + std::to_wstring(colour.trueColor()) + L' ' +
         std::to_wstring(colour.colorIndex());
    ZcDbExtents box;
    // Extents are added only when getGeomExtents returns eOk; a piece without extents gets a
    // shorter signature instead of failing the test.
    if (piece.getGeomExtents(box) == Zcad::eOk) add_point(box.minPoint()), add_point(box.maxPoint());
    return s;
}

// Returns the signatures of the exploded pieces in the order explode placed them in the array,
// which is the order the walk must reproduce.
std::vector<std::wstring> Exploded(const ZcDbMText& mtext)
{
    ZcDbVoidPtrArray pieces;
    EXPECT_EQ(mtext.explode(pieces), Zcad::eOk);
    std::vector<std::wstring> signatures;
    for (int i = 0; i < pieces.length(); ++i) {
        // The array holds untyped pointers, so each piece is cast back to an entity before its
        // signature is taken.
        const auto* piece = static_cast<ZcDbEntity*>(pieces[i]);
        signatures.push_back(Piece_Signature(*piece));
        // explode leaves the pieces with the caller, so each one is deleted as soon as its
        // signature is taken.
        delete piece;
    }
    return signatures;
}

TEST(MTextExplodePieces, WalkGivesExplodesPiecesInItsOrder)
{
    int texts = 0, lines = 0;
    for (const Mtext_Sample& sample : Mtext_Samples()) {
        SCOPED_TRACE(sample.what);
        const auto mtext = Make_Mtext_Sample(sample);
        std::vector<std::wstring> walked;
        // The walk passes each piece by reference; the test keeps only its signature, and
        // returning true asks for the next piece.
        mtext->explodePieces([&](const ZcDbEntity& piece) {
            walked.push_back(Piece_Signature(piece));
            // The counts add up over every sample, so the checks after the loop cover the whole
            // set.
            texts += piece.isKindOf(ZcDbText::desc()) ? 1 : 0;
            lines += piece.isKindOf(ZcDbLine::desc()) ? 1 : 0;
            return true;
        });
        // Vectors compare element by element, so the same pieces in a different order fail this
        // check.
        EXPECT_EQ(walked, Exploded(*mtext));
    }
    // The samples give both kinds of piece.
    EXPECT_GT(texts, 20);
    EXPECT_GT(lines, 3);
}

TEST(MTextExplodePieces, WalkEndsWhenAsked)
{
    ZcDbMText mtext;
    // Two paragraph breaks and an underlined word give at least four pieces: the texts and the
    // underline.
    mtext.setContents(L"one\\Ptwo \\Lthree\\l\\Pfour");
    const std::vector<std::wstring> all = Exploded(mtext);
    // At least four pieces means that stopping after three still leaves one or more pieces
    // unvisited.
    ASSERT_GE(all.size(), 4u);
    for (size_t stop_after : {size_t(1), size_t(3)}) {
        std::vector<std::wstring> walked;
        mtext.explodePieces([&](const ZcDbEntity& piece) {
            walked.push_back(Piece_Signature(piece));
            // Stopping after three, for example, returns true after the first and second pieces
            // and false after the third, so the walk must hand over exactly three.
            return walked.size() < stop_after;
        });
        EXPECT_EQ(walked, std::vector<std::wstring>(all.begin(), all.begin() + std::ptrdiff_t(stop_after)));
    }
}

}  // namespace
