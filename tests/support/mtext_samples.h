// Multiline texts of every kind of piece they explode into: wrapped and column text, stacks,
// format codes of height, width, lean, tracking, colour, bold and strokes, rotated, tilted
// and attached in every corner.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "db/dbmtext.h"
#include "ge/gemat3d.h"

struct Mtext_Sample {
    const char* what;
    std::wstring contents;
    double height = 2.5;
    double width = 0.0;  // 0: no wrapping
    double rotation = 0.0;
    ZcDbMText::AttachmentPoint attachment = ZcDbMText::kTopLeft;
    int columns = 0;  // static columns 30 wide with a gutter of 5, of the defined height below
    double column_height = 0.0;
    bool tilted = false;  // on a plane leaning 30 degrees about the x axis
};

inline const std::vector<Mtext_Sample>& Mtext_Samples()
{
    static const std::vector<Mtext_Sample> samples = {
        {"plain paragraphs", L"First\\PSecond line\\P\\PFourth"},
        {"Chinese, wrapped", L"总平面图 设计说明 注释文字换行测试", 3.0, 20.0},
        {"words wrapped narrower than the text", L"alpha beta gamma delta epsilon", 2.5, 12.0},
        {"stacks with and without bar, slanted", L"1\\S1/2; 2\\S3^4; 3\\S5#8; end"},
        {"height, width and lean codes", L"{\\H2x;Big}\\W0.5;narrow\\P\\Q20;leaning \\H0.5x;small"},
        {"tracking spreads characters one by one", L"\\T2;spaced\\Pnormal"},
        {"colours, bold and italic", L"\\C1;red {\\fArial|b1|i1;bold} \\c16711680;blue"},
        {"underline, overline, strike-through", L"\\Lunder\\l \\Oover\\o \\Kstrike\\k %%uthree"},
        {"line alignment of stacks", L"\\A1;mid \\S1/2; \\A2;top \\S3/4;"},
        {"centred and right paragraphs", L"\\pxqc;centre\\P\\pxqr;right\\Pleft", 2.5, 60.0},
        {"rotated 30 degrees, middle centre", L"rotated\\Ptext", 5.0, 0.0, 0.5235987755982988,
         ZcDbMText::kMiddleCenter},
        {"rotated 200 degrees, bottom right", L"\\H3x;tall\\Pshort", 2.0, 0.0, 3.490658503988659,
         ZcDbMText::kBottomRight},
        {"static columns", L"p0\\Pp1\\Pp2\\Pp3\\Pp4\\Pp5\\Np6\\Pp7", 2.5, 0.0, 0.0, ZcDbMText::kTopLeft, 3, 9.0},
        {"columns, rotated", L"one two three four five six seven", 2.5, 0.0, 1.0, ZcDbMText::kTopCenter, 2,
         6.0},
        {"on a tilted plane", L"tilted\\P\\S1/2;", 2.5, 0.0, 0.2, ZcDbMText::kTopLeft, 0, 0.0, true},
        {"only format codes", L"{\\H2;}\\P"},
        {"empty", L""},
    };
    return samples;
}

// The sample as a text at (100, 200) of its own (not in a drawing).
inline std::unique_ptr<ZcDbMText> Make_Mtext_Sample(const Mtext_Sample& sample)
{
    auto mtext = std::make_unique<ZcDbMText>();
    mtext->setTextHeight(sample.height);
    mtext->setWidth(sample.width);
    mtext->setAttachment(sample.attachment);
    if (sample.columns > 0) {
        mtext->setColumnType(ZcDbMText::kStaticColumns);
        mtext->setColumnCount(sample.columns);
        mtext->setColumnWidth(30.0);
        mtext->setColumnGutterWidth(5.0);
        mtext->setHeight(sample.column_height);
    }
    mtext->setContents(sample.contents.c_str());
    mtext->setRotation(sample.rotation);
    mtext->setLocation(ZcGePoint3d(100, 200, 0));
    if (sample.tilted)
        mtext->transformBy(ZcGeMatrix3d::rotation(0.5235987755982988, ZcGeVector3d::kXAxis, ZcGePoint3d(100, 200, 0)));
    return mtext;
}
