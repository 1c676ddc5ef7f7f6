// Attribute tags of another program's drawing that hold blanks, which setTag refuses: the
// definitions and attributes keep them as the file has them, through a read and a save.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "db/dbents.h"
#include "db/dbsymtb.h"
#include "dxf/dxf_writer.h"
#include "dxf_test_support.h"

namespace platform::dxf_test {
namespace {

// The tags of the block's definitions and of its reference's attributes, as ezdxf reads them.
std::string Tags_Seen_By_Ezdxf(const std::string& path)
{
    std::string output;
    EXPECT_EQ(Run_Command("/usr/bin/python3 -c \"import ezdxf,sys; d = ezdxf.readfile(sys.argv[1]); "
                          "print([a.dxf.tag for a in d.blocks.get('\u56FE\u6846 A').query('ATTDEF')], "
                          "[a.dxf.tag for a in d.modelspace().query('INSERT')[0].attribs])\" " +
                              Quoted(path),
                          output),
              0)
        << output;
    return output;
}

TEST(AttributeTagsDxf, TagsWithBlanksAreKept)
{
    // The folder name holds a blank, so every path built from it is passed to the Python commands
    // through Quoted, as one argument.
    const std::filesystem::path folder = Temp_Path("\u5C5E\u6027 \u6807\u8BB0");
    std::filesystem::create_directories(folder);
    // The folder is removed when the test ends, also when an ASSERT returns early.
    struct Removed_At_End {
        std::filesystem::path path;
        ~Removed_At_End() { std::filesystem::remove_all(path); }
    } removed{folder};
    const std::string made = (folder / "\u56FE\u6846 \u5C5E\u6027.dxf").string();
    std::string output;
    // ezdxf builds an R2013 drawing: a block with two attribute definitions, the first tag holding
    // a blank, and one reference to it whose attributes carry the same two tags.
    ASSERT_EQ(Run_Command("/usr/bin/python3 -c \"import ezdxf,sys; d = ezdxf.new('R2013'); "
                          "b = d.blocks.new('\u56FE\u6846 A'); b.add_attdef('\u56FE \u53F7', (0, 0), "
                          "dxfattribs={'prompt': '\u56FE\u53F7 ?'}); b.add_attdef('NAME', (0, 5)); "
                          "r = d.modelspace().add_blockref('\u56FE\u6846 A', (10, 10)); "
                          "r.add_attrib('\u56FE \u53F7', 'KV-001', (10, 10)); r.add_attrib('NAME', 'x', (10, 15)); "
                          "d.saveas(sys.argv[1])\" " +
                              Quoted(made),
                          output),
              0)
        << output;
    // Python prints the two lists with a space between them and a newline after, so the
    // definitions' tags and the attributes' tags must both come in this order.
    const std::string tags = "['\u56FE \u53F7', 'NAME'] ['\u56FE \u53F7', 'NAME']\n";
    // Checking ezdxf's own reading first means that a later mismatch points at the host's read or
    // save, not at the file ezdxf made.
    ASSERT_EQ(Tags_Seen_By_Ezdxf(made), tags);

    std::string error;
    std::unique_ptr<ZcDbDatabase> db = Read(made, &error);
    ASSERT_TRUE(db) << error;
    ZcDbObjectPointer<ZcDbBlockTableRecord> block(Record_Id(db->blockTableId(), L"\u56FE\u6846 A"), ZcDb::kForRead);
    ASSERT_EQ(block.openStatus(), Zcad::eOk);
    // The first entity of the block is taken as the definition whose tag holds the blank, the
    // first one ezdxf added; at throws if the block is empty.
    ZcDbObjectPointer<ZcDbAttributeDefinition> definition(block->entityIds().at(0), ZcDb::kForRead);
    ASSERT_EQ(definition.openStatus(), Zcad::eOk);
    // The tag comes back with its blank, as the file holds it.
    EXPECT_STREQ(definition->tagConst(), L"\u56FE \u53F7");
    EXPECT_STREQ(definition->promptConst(), L"\u56FE\u53F7 ?");
    block.close();

    const std::string saved = (folder / "\u53E6\u5B58.dxf").string();
    ASSERT_EQ(Write_Dxf_File(db.get(), Wide(saved)), Zcad::eOk);
    // After the host's save, ezdxf reads the same tags again, on the definitions and on the
    // attributes.
    EXPECT_EQ(Tags_Seen_By_Ezdxf(saved), tags);
}

}  // namespace
}  // namespace platform::dxf_test
