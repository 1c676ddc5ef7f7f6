// The single plot to a drawing file of a window around the whole model space, on each real
// drawing of other programs: the file holds model space's shown entities kind by kind (those
// on layers off or frozen aside), and ezdxf's audit finds nothing in it that the drawing lacks.
#include <algorithm>
#include <cctype>
#include <string>

#include "core/hidden_layers.h"
#include "core/space_helpers.h"
#include "db/dbmain.h"
#include "dxf_test_support.h"
#include "ed/docman.h"
#include "plot/dwg_export.h"
#include "plot/standard_style_rename.h"
#include "real_drawings.h"
#include "services_fixture.h"
#include "sheets/exact_extents.h"

namespace {

struct Whole_Copy_Case {
    const char* drawing;
    // What the file differs in ("KIND ORIGINAL COPY" lines), and why.
    const char* differs;
};

const Whole_Copy_Case Whole_Copy_Cases[] = {
    {"qcad/examples/flange.dxf", ""},
    {"qcad/libraries/templates/metric/iso_en_a4_metric_landscape_aec.dxf", ""},
    {"qcad/libraries/templates/metric/dl3dl/TGL31006.dxf", ""},
    {"qcad/libraries/templates/metric/dl3dl/DIN7200.dxf", ""},
    {"qcad/libraries/templates/metric/dl3dl/Vorlage_elt_2.dxf", ""},
    {"qcad/libraries/templates/metric/dl3dl/DIN-A3-Querformat-Rahmen-mit PK.dxf", ""},
    {"dxf-parser/samples/data/api-cw750-details.dxf", ""},
    // (dxf-parser/test/data/blocks.dxf holds nothing in model space.)
    {"dxf-json/sample/A_000217.dxf", ""},
    {"dxf-json/integration-test/src/tc2/tc.dxf", ""},
    {"ezdxf/integration_tests/data/recover01.dxf", ""},
    {"ezdxf/integration_tests/data/bin_dxf_r13.dxf", ""},
    // Their solids and region keep their modeller data in the file's ACDSDATA section.
    {"acadsharp/samples/sample_AC1032_ascii.dxf", ""},
    {"acadsharp/samples/sample_AC1032_binary.dxf", ""},
    {"acadsharp/samples/sample_AC1009_binary.dxf", ""},
    {"libredwg/test/test-data/example_2000.dxf", ""},
    {"skymakerolof-dxf/test/resources/floorplan.dxf", ""},
    {"cad-viewer/packages/cad-viewer-example/e2e/fixtures/sheet_0.dxf", ""},
};

class Whole_Drawing_Copy_Test : public Services_Test, public testing::WithParamInterface<Whole_Copy_Case> {};

TEST_P(Whole_Drawing_Copy_Test, TheFileHoldsModelSpaceKindByKind)
{
    const Whole_Copy_Case& c = GetParam();
    KORVEL_REQUIRE_REAL_DRAWING(c.drawing);
    const std::string original = korvel_test::Real_Drawing(c.drawing);
    ASSERT_EQ(zcDocManager->appContextOpenDocument(platform::dxf_test::Wide(original).c_str()), Zcad::eOk);
    ZcDbDatabase* db = zcdbHostApplicationServices()->workingDatabase();
    Activate_Layout_Of_Block(db->modelSpaceId());
    ASSERT_FALSE(Is_Paper_Space());
    g_Hidden_Layers.Collect_Hidden_Layers();

    // A window a little wider than everything model space holds, as a user would draw it.
    ZcDbObjectIdArray ids;
    Collect_Space_Entity_Ids(ids, db->modelSpaceId(), false);
    ZcDbExtents extents;
    Get_Ids_Extents(extents, ids);
    ASSERT_TRUE(extents.isValid());
    const ZcGePoint3d low = extents.minPoint(), high = extents.maxPoint();
    const double margin = 0.01 * std::max(high.x - low.x, high.y - low.y) + 1.0;
    const CString file = L"C:\\Out\\整图.dxf";
    CreateDirectoryW(L"C:\\Out", nullptr);
    Standard_Style_Rename styles;
    styles.Rename();
    ASSERT_TRUE(Export_Window_To_Dwg(ZcGePoint2d(low.x - margin, low.y - margin),
                                     ZcGePoint2d(high.x + margin, high.y + margin), file, false, false));
    styles.Restore();

    std::string output;
    korvel_test::Run_Command(korvel_test::Python_Script("tests/plot/whole_copy_check.py") + " " +
                                 platform::dxf_test::Quoted(original) + " " +
                                 platform::dxf_test::Quoted(Host(file).string()) + " 2>&1 | grep -v findfont",
                             output);
    EXPECT_EQ(output, std::string(c.differs) + "new-audit=[]\n");
}

std::string Case_Name(const testing::TestParamInfo<Whole_Copy_Case>& info)
{
    std::string name = info.param.drawing;
    name = name.substr(name.rfind('/') + 1);
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(RealDxf, Whole_Drawing_Copy_Test, testing::ValuesIn(Whole_Copy_Cases), Case_Name);

}  // namespace
