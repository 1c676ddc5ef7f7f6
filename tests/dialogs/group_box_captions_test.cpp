// The plot dialogs that colour their group boxes' captions red show them red: the group
// boxes are drawn without the visual theme, which would keep its own caption colour.
#include <functional>
#include <memory>
#include <vector>

#include "dialogs/dlg_bplot.h"
#include "dialogs/dlg_setting.h"
#include "dialogs/print_order_unequal_margins.h"
#include "plot_option_combos_fixture.h"
#include "res/resource.h"
#include "snapshot_colors.h"

namespace {

using Group_Box_Captions = Plot_Dialog_Test;

TEST_F(Group_Box_Captions, Are_Red_In_The_Plot_Dialogs)
{
    struct Case {
        const char* name;
        std::function<CDialog*()> make;
        UINT template_id;
        std::vector<int> groups;
    } cases[] = {
        {"unequal margins", [] { return new Dlg_Unequal_Edge; }, IDD_DLG_UNEQUAL_EDGE, {IDC_GROUP_LAND, IDC_GROUP_PORT}},
        {"old batch plot", [] { return new Dlg_BPlot; }, IDD_DLG_BPLOT,
         {IDC_BPO_PRINTER_GROUP, IDC_BPO_MODE_GROUP, IDC_BPO_ORDER_GROUP, IDC_BPO_TARGET_GROUP}},
        {"plot settings", [] { return new Dlg_Setting; }, IDD_DLG_SETTING,
         {IDC_SET_GROUP_PRINT, IDC_SET_GROUP_VECTOR, IDC_SET_GROUP_IMAGE, IDC_SET_GROUP_OUTPUT}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CDialog> dialog(c.make());
        ASSERT_TRUE(dialog->Create(c.template_id, nullptr));
        dialog->ShowWindow(SW_SHOW);
        CImage image;
        ASSERT_TRUE(Snapshot(dialog.get(), Temp_Shot("groups.png"), image));
        EXPECT_EQ(Group_Boxes_Without_Red_Caption(dialog.get(), image, c.groups), std::vector<int>{});
        dialog->DestroyWindow();
    }
}

}  // namespace
