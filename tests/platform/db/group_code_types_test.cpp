// The value type of each DXF group code, as the database files it.
#include <gtest/gtest.h>

#include "db/dbmain.h"

namespace {

TEST(Group_Code_Types, Each_Code_Range_Has_Its_Type_And_Other_Codes_Are_Not_Recognised)
{
    struct Case {
        int code;
        ZcDb::DwgDataType type;
    };
    const Case cases[] = {
        {-3, ZcDb::kDwgNull},           {-1, ZcDb::kDwgSoftPointerId},  {0, ZcDb::kDwgText},
        {1, ZcDb::kDwgText},            {5, ZcDb::kDwgHandle},          {8, ZcDb::kDwgText},
        {10, ZcDb::kDwg3Real},          {40, ZcDb::kDwgReal},           {62, ZcDb::kDwgInt16},
        {70, ZcDb::kDwgInt16},          {90, ZcDb::kDwgInt32},          {100, ZcDb::kDwgText},
        {105, ZcDb::kDwgHandle},        {140, ZcDb::kDwgReal},          {160, ZcDb::kDwgInt64},
        {170, ZcDb::kDwgInt16},         {210, ZcDb::kDwg3Real},         {280, ZcDb::kDwgInt8},
        {290, ZcDb::kDwgInt8},          {300, ZcDb::kDwgText},          {310, ZcDb::kDwgBChunk},
        {320, ZcDb::kDwgHandle},        {330, ZcDb::kDwgSoftPointerId}, {340, ZcDb::kDwgHardPointerId},
        {350, ZcDb::kDwgSoftOwnershipId}, {360, ZcDb::kDwgHardOwnershipId}, {370, ZcDb::kDwgInt16},
        {390, ZcDb::kDwgHardPointerId}, {420, ZcDb::kDwgInt32},         {1000, ZcDb::kDwgText},
        {1004, ZcDb::kDwgBChunk},       {1010, ZcDb::kDwg3Real},        {1040, ZcDb::kDwgReal},
        {1070, ZcDb::kDwgInt16},        {1071, ZcDb::kDwgInt32},
        // No group codes: gaps between the ranges, beyond them, and the ads type codes.
        {80, ZcDb::kDwgNotRecognized},  {1072, ZcDb::kDwgNotRecognized}, {RTSHORT, ZcDb::kDwgNotRecognized},
        {RTSTR, ZcDb::kDwgNotRecognized},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zcdbGroupCodeToType(ZcDb::DxfCode(c.code)), c.type) << c.code;
}

}  // namespace
