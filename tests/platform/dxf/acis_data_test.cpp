// Modeller data in its two encodings: SAT text becomes SAB bytes holding the same records with
// each value of its own kind, and back; bodies measure by their vertices, the circles of their
// edges and, where no edge bounds a face, by its sphere or torus.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "db/acis_convert.h"
#include "db/acis_data.h"
#include "db/acis_extents.h"
#include "dxf_test_support.h"

namespace platform {
namespace acis_data_test {

// Header of a version 400 body: the version line (version, record count and two more numbers), a
// line of counted strings, then a line of two tolerances; each body below appends its records and
// the end marker to it.
const std::string kHeader400 = "400 0 1 0\n16 Autodesk AutoCAD 20 ASM 223.0.1.1930 OSX 0\n1 9.9999999999999995e-07 1e-10\n";
// The 7.0 header writes each string as @ with its count, and Sab_Tags_Each_Value_With_Its_Kind
// reads its third string back as data.date.
const std::string kHeader700 =
    "700 0 1 0\n@16 Autodesk AutoCAD @14 ACIS 32.0 NT @24 Sat Jan  1 10:00:00 2022\n1 9.9999999999999995e-07 1e-10\n";

// A single face on a sphere of radius 25 centred at (500, 500, 0), with no loop, so its extents
// come from the sphere alone: 475..525 in x and y, -25..25 in z.
std::string Sphere_400()
{
    return kHeader400 +
           "body $-1 $1 $-1 $-1 #\nlump $-1 $-1 $2 $0 #\nshell $-1 $-1 $-1 $3 $-1 $1 #\n"
           "face $-1 $-1 $-1 $2 $-1 $4 forward single #\n"
           "sphere-surface $-1 500 500 0 25 1 0 0 0 0 1 forward_v I I I I #\nEnd-of-ACIS-data\n";
}

// A reversed torus about z centred at (700, 500, 0), major radius 40 and minor 10, with a
// transform record lifting it by 100; it measures 650..750, 450..550 and 90..110.
std::string Torus_400()
{
    return kHeader400 +
           "body $-1 $1 $-1 $2 #\nlump $-1 $-1 $3 $0 #\n"
           "transform $-1 1 0 0 0 1 0 0 0 1 0 0 100 1 no_rotate no_reflect no_shear #\n"
           "shell $-1 $-1 $-1 $4 $-1 $1 #\nface $-1 $-1 $-1 $3 $-1 $5 reversed single #\n"
           "torus-surface $-1 700 500 0 0 0 1 40 10 1 0 0 reverse_v I I I I #\nEnd-of-ACIS-data\n";
}

// A region of version 7.0: one double-sided plane face bounded by a circle (one vertex) and
// a cylinder's cone face, every record with its number.
std::string Disc_700()
{
    // Records run 0 to 12 (body to cone-surface); Disc_Holding appends its four records after
    // these as 13 to 16. The ellipse of major axis (5, 0, 0) and ratio 1 is a circle of radius 5
    // about (10, 20), so the disc measures 5..15 by 15..25.
    return kHeader700 +
           "body $-1 -1 $-1 $1 $-1 $-1 #\nlump $-1 -1 $-1 $-1 $2 $0 #\nshell $-1 -1 $-1 $-1 $-1 $3 $-1 $1 #\n"
           "face $9 -1 $-1 $-1 $4 $2 $-1 $5 forward double out #\n"
           "loop $-1 -1 $-1 $-1 $6 $3 #\n"
           "plane-surface $-1 -1 $-1 10 20 0 0 0 1 1 0 0 forward_v I I I I #\n"
           "coedge $-1 -1 $-1 $6 $6 $-1 $7 forward $4 $-1 #\n"
           "edge $-1 -1 $-1 $8 0 $8 6.2831853071795862 $6 $10 forward @7 unknown #\n"
           "vertex $-1 -1 $-1 $7 $11 #\n"
           "persubent-acadSolidHistory-attrib $-1 -1 $-1 $-1 $3 1 1 1000000000 1001 #\n"
           "ellipse-curve $-1 -1 $-1 10 20 0 0 0 1 5 0 0 1 F 0 F 6.2831853071795862 #\n"
           "point $-1 -1 $-1 15 20 0 #\n"
           "cone-surface $-1 -1 $-1 0 0 0 0 0 1 -10 0 0 1 I I 0 1 10 forward I I I I #\n"
           "End-of-ACIS-data\n";
}

// The records of SAT text, one a line, as a reader sees them: kinds and values.
std::string Records(const std::string& sat)
{
    // The text goes through the SAT reader, so two texts compare equal when their records and
    // values are the same, whatever their spacing or string counts.
    Acis_Data data;
    std::string error;
    // A text the reader refuses yields a marked string rather than failing here, so the
    // expectation that compares it prints the reader's error.
    if (!Read_Sat(sat, data, error)) return "unread: " + error;
    // The version goes first, so a conversion that changes it shows up even when every record
    // matches.
    std::string text = std::to_string(data.version) + "\n";
    for (const Acis_Record& r : data.records) {
        text += r.name;
        for (const Acis_Token& t : r.tokens) {
            char number[64];
            // %.17g prints enough digits that any two distinct doubles print differently, so a
            // value that drifts in the round trip is caught.
            std::snprintf(number, sizeof number, "%.17g", t.value[0]);
            switch (t.kind) {
            case Acis_Token::Kind::Pointer: text += " $" + std::to_string(t.integer); break;
            case Acis_Token::Kind::Number: text += std::string(" ") + number; break;
            // Every kind other than a pointer or a plain number is shown by its text.
            default: text += " " + t.text; break;
            }
        }
        text += "\n";
    }
    // The end marker comes last, so a lost or changed marker shows too.
    return text + data.end_marker;
}

// Declared here because the first test builds its viewed body with this before the definition
// further down.
std::string Disc_Holding(const std::string& attribute, const std::string& transform);

// The kinds of a record's values, a letter each: Pointer, Integer, Real, Location, Direction,
// True, False, Enum, teXt, Number, Word, Open, Close.
std::string Kinds(const Acis_Record& record)
{
    std::string text;
    // The letter is picked by the kind's position in the enumeration, so this string must follow
    // the order in which Acis_Token::Kind declares its kinds.
    for (const Acis_Token& t : record.tokens) text += "PIRLDTFEXNWOC"[int(t.kind)];
    return text;
}

// Every number of the records in order, as SAT text or SAB bytes hold them.
std::vector<double> All_Numbers(const Acis_Data& data)
{
    // An integer is widened to a double, a location or direction gives its three coordinates, and
    // a real or plain number gives one; every other kind adds nothing.
    std::vector<double> numbers;
    for (const Acis_Record& r : data.records)
        for (const Acis_Token& t : r.tokens) {
            if (t.kind == Acis_Token::Kind::Integer) numbers.push_back(double(t.integer));
            const bool vector = t.kind == Acis_Token::Kind::Location || t.kind == Acis_Token::Kind::Direction;
            if (t.kind == Acis_Token::Kind::Real || t.kind == Acis_Token::Kind::Number || vector)
                numbers.insert(numbers.end(), t.value, t.value + (vector ? 3 : 1));
        }
    return numbers;
}


TEST(Acis_Data, Sat_Becomes_Sab_Of_The_Same_Records_And_Back)
{
    // A disc whose body holds a view attribute and a unit transform, the largest body the round
    // trip is checked on.
    const std::string viewed = Disc_Holding("ref_vt-eye-attrib $-1 -1 $-1 $-1 $0 $15 $16 #",
                                            "transform $-1 -1 1 0 0 0 1 0 0 0 1 0 0 1 #");
    // Empty header strings (as some writers leave the date) are strings all the same.
    std::string undated = Sphere_400();
    // Start of the second header line, the one holding the strings.
    const size_t strings = undated.find('\n') + 1;
    // The whole strings line becomes three zero counts, which must still convert and come back.
    undated.replace(strings, undated.find('\n', strings) - strings, "0  0  0");
    // SAT to SAB and back must give the same records, and converting that SAT again must give
    // exactly the same bytes, so neither direction loses or changes a value the other needs.
    for (const std::string& sat : {Sphere_400(), Torus_400(), Disc_700(), undated, viewed}) {
        SCOPED_TRACE(sat);
        std::string sab, back, error;
        ASSERT_TRUE(Sat_To_Sab(sat, sab, error)) << error;
        ASSERT_TRUE(Is_Sab(sab));
        ASSERT_TRUE(Sab_To_Sat(sab, back, error)) << error;
        EXPECT_EQ(Records(back), Records(sat));
        std::string again;
        ASSERT_TRUE(Sat_To_Sab(back, again, error)) << error;
        EXPECT_EQ(again, sab);
    }
}

TEST(Acis_Data, Sab_Tags_Each_Value_With_Its_Kind)
{
    std::string sab, error;
    ASSERT_TRUE(Sat_To_Sab(Disc_700(), sab, error)) << error;
    Acis_Data data;
    ASSERT_TRUE(Read_Sab(sab, data, error)) << error;
    EXPECT_EQ(data.version, 700);
    EXPECT_EQ(data.date, "Sat Jan  1 10:00:00 2022");
    // Kinds of the first record with the given name; "absent" when none has it, so a missing
    // record fails with a visible reason.
    auto kinds = [&](const char* name) {
        std::string text;
        for (const Acis_Record& r : data.records)
            if (r.name == name) {
                for (const Acis_Token& t : r.tokens) text += "PIRLDTFEXNWOC"[int(t.kind)];
                return text;
            }
        return std::string("absent");
    };
    // Pointer, Integer, Real, Location, Direction, True, False, ..., teXt.
    EXPECT_EQ(kinds("face"), "PIPPPPPPFTF");
    // After the location (10 20 0) and two directions, forward_v and each of the four I's are kept
    // as false.
    EXPECT_EQ(kinds("plane-surface"), "PIPLDDFFFFF");
    // The parameters 0 and 2 pi are reals though 0 is written like an integer, and the
    // count-prefixed @7 word is text.
    EXPECT_EQ(kinds("edge"), "PIPPRPRPPFX");
    EXPECT_EQ(kinds("ellipse-curve"), "PIPLDDRTRTR");
    EXPECT_EQ(kinds("cone-surface"), "PIPLDDRFFRRRFFFFF");
    // After the attribute's five pointers and integer, its four numbers are all integers.
    EXPECT_EQ(kinds("persubent-acadSolidHistory-attrib"), "PIPPPIIII");
}

// A record is converted only where its layout gives every value its kind: a record of no known
// layout, a value its layout does not give or an enumeration's word of no known number keeps
// the body SAT, and the reason names the record. "0" is never an integer by how it is written.
TEST(Acis_Data, Records_It_Cannot_Type_Are_Named)
{
    // Each case pairs a SAT text with the exact error its conversion must report.
    struct Case {
        std::string sat;
        const char* error;
    } cases[] = {
        {kHeader400 + "body $-1 $1 $-1 $-1 #\nodd_mark-attrib $-1 $-1 $-1 $0 0 1 0 #\nEnd-of-ACIS-data\n",
         "record 'odd_mark-attrib' is not converted (its layout is not known)"},
        {kHeader400 + "face $-1 $-1 $-1 $2 $-1 $4 sideways single #\nEnd-of-ACIS-data\n",
         "record 'face' does not hold the values its layout gives ('forward' or 'reversed' where 'sideways' stands)"},
        {kHeader400 + "point $-1 1 2 #\nEnd-of-ACIS-data\n",
         "record 'point' does not hold the values its layout gives (a location missing)"},
        {kHeader400 + "point $-1 1 2 3 0 #\nEnd-of-ACIS-data\n",
         "record 'point' does not hold the values its layout gives (the record's end where '0' stands)"},
        {kHeader400 + "transform $-1 1 0 0 0 1 0 0 0 1 0 0 0 1 no_rotate no_reflect no_shear 0 1.5 #\nEnd-of-ACIS-data\n",
         "record 'transform' does not hold the values its layout gives (the record's end where '0' stands)"},
        {kHeader700 + "integer_attrib-name_attrib-gen-attrib $-1 -1 $-1 $-1 $0 copy keep_lost ignore copy @1 n 2 #\n"
                      "End-of-ACIS-data\n",
         "record 'integer_attrib-name_attrib-gen-attrib' does not hold the values its layout gives (a merge action "
         "where 'keep_lost' stands)"},
        {kHeader700 + "integer_attrib-name_attrib-gen-attrib $-1 -1 $-1 $-1 $0 copy custom ignore copy @1 n 2.5 #\n"
                      "End-of-ACIS-data\n",
         "record 'integer_attrib-name_attrib-gen-attrib' does not hold the values its layout gives (an integer "
         "where '2.5' stands)"},
        {kHeader700 + "spline-surface $-1 -1 $-1 forward { exactsur summary 0 } I I I I #\nEnd-of-ACIS-data\n",
         "record 'spline-surface' does not hold the values its layout gives (the approximation 'full' where "
         "'summary' stands)"},
        {kHeader700 + "spline-surface $-1 -1 $-1 forward { rb_blend_spl_sur 0 } I I I I #\nEnd-of-ACIS-data\n",
         "record 'spline-surface' does not hold the values its layout gives ('exactsur' or 'ref' where "
         "'rb_blend_spl_sur' stands)"},
        {kHeader400 + "body $-1 $1 $-1 $-1 #\nlump $-1 $-1 $2", "record 'lump' is cut short"},
        {"not modeller data", "no SAT header"},
        {"400 0 1 0\nbody $-1 $1 $-1 $-1 #\nEnd-of-ACIS-data\n", "damaged SAT header"},
    };
    // Every case must be refused, with exactly the message given.
    for (const Case& c : cases) {
        std::string sab, error;
        EXPECT_FALSE(Sat_To_Sab(c.sat, sab, error)) << c.sat;
        EXPECT_EQ(error, c.error) << c.sat;
    }
}

// The records of spline geometry, curves in surfaces, generic attributes and refinements as
// bodies of versions 1.6, 4.0 and 7.0 hold them, integral reals written "0" and "1": in SAB
// each value has the kind its layout gives it, numbers and strings as they were, and the SAT
// written back holds the same records.
TEST(Acis_Data, Records_Of_Each_Version_Have_The_Kinds_Of_Their_Layouts)
{
    // The 1.6 header is only the version line, with no strings or tolerance line.
    const std::string header106 = "106 0 1 0\n";
    // Refinement fields as name/value pairs, each name preceded by its length.
    const std::string refinement400 =
        "eye_refinement $-1 5 grid  1 3 tri 1 4 surf 0 3 adj 0 4 grad 0 9 postcheck 0 4 stol 0.02 4 ntol 30 4 dsil 0 "
        "8 flatness 0 7 pixarea 0 4 hmax 0 6 gridar 0 5 mgrid 3000 5 ugrid 0 5 vgrid 0 10 end_fields #";
    // Expected kinds of the refinement's pairs: grid to postcheck (6) integers, stol to gridar (7)
    // reals, so ntol written 30 is still a real, then mgrid, ugrid and vgrid (3) integers.
    std::string named;
    for (int i = 0; i < 6; ++i) named += "XI";
    for (int i = 0; i < 7; ++i) named += "XR";
    for (int i = 0; i < 3; ++i) named += "XI";
    struct Case {
        const char* what;
        std::string header, record;
        std::string kinds;
    } cases[] = {
        {"a nubs spline surface of 7.0", kHeader700,
         "spline-surface $-1 -1 $-1 forward { exactsur full nubs 1 1 open open none none 2 2 0 1 1 1 0 1 1 1 "
         "0 0 0 1 0 0 0 1 0 1 1 0 0 0 0 0 0 0 0 I I I I } I I I I #",
         "PIPFOWEWIIEEEEIIRIRIRIRILLLLRIIIIIIFFFFCFFFF"},
        {"a nurbs spline surface of 4.0, weighted both ways", kHeader400,
         "spline-surface $-1 forward { exactsur nurbs 1 1 both open open none none 2 2 0 1 1 1 0 1 1 1 "
         "0 0 0 1 1 0 0 1 0 1 0 1 1 1 0 1 0 0 0 0 0 0 0 I I I I } I I I I #",
         "PFOWWIIWEEEEIIRIRIRIRILRLRLRLRRIIIIIIFFFFCFFFF"},
        {"a nubs spline surface of 1.6", header106,
         "spline-surface $-1 forward { exactsur nubs 1 1 open open none none 2 2 0 1 1 1 0 1 1 1 "
         "0 0 0 1 0 0 0 1 0 1 1 0 0 } I I I I #",
         "PFOWWIIEEEEIIRIRIRIRILLLLRCFFFF"},
        {"a spline surface referring to another's data", kHeader700,
         "spline-surface $-1 -1 $-1 reversed { ref 0 } F 0 F 1 I I #", "PIPTOWICTRTRFF"},
        {"an exact intcurve of 7.0", kHeader700,
         "intcurve-curve $-1 -1 $-1 forward { exactcur full nubs 1 open 2 0 1 1 1 0 0 0 1 1 0 0 null_surface "
         "null_surface nullbs nullbs I I 0 0 0 F 0 F 1 } I I #",
         "PIPFOWEWIEIRIRILLRWWWWFFIIITRTRCFF"},
        {"an exact intcurve of 4.0 lying on a plane, its curve in the plane's parameters", kHeader400,
         "intcurve-curve $-1 reversed { exactcur nurbs 1 periodic 2 0 1 1 1 0 0 0 1 1 1 0 1 0 plane 0 0 0 0 0 1 "
         "1 0 0 forward_v I I I I null_surface nubs 1 open 2 0 1 1 1 0 0 1 1 nullbs F 0 F 1 1 0.5 0 0 I I } F 0 F 1 #",
         "PTOWWIEIRIRILRLRRWLDDFFFFFWWIEIRIRIRRRRWTRTRIRIIFFCTRTR"},
        {"a curve in a spline surface's parameters (4.0)", kHeader400,
         "pcurve $-1 0 forward { exppc nubs 1 open 2 0 1 1 1 0 0 1 1 0 spline forward { ref 0 } I I I I } 0 0 #",
         "PIFOWWIEIRIRIRRRRRWFOWICFFFFCRR"},
        {"a curve in parameters given by another", kHeader700, "pcurve $-1 -1 $-1 1 $5 0.5 0 #", "PIPIPRR"},
        {"a generic attribute of 7.0", kHeader700,
         "integer_attrib-name_attrib-gen-attrib $-1 -1 $-1 $-1 $0 copy custom ignore copy @7 bdm_uid 20 #",
         "PIPPPEEEEXI"},
        {"a generic string attribute of 4.0 (no copy action)", kHeader400,
         "string_attrib-name_attrib-gen-attrib $-1 $-1 $-1 $0 keep keep_keep lose 4 Name 5 层 A #", "PPPPEEEXX"},
        {"a generic name attribute of 1.6", header106,
         "name_attrib-gen-attrib $-1 $-1 $-1 $0 lose custom custom 7 ezdxf 1 #", "PPPPEEEX"},
        {"a refinement of 4.0 with its grid mode", kHeader400, refinement400, "P" + named + "X"},
        {"an ASM header", "21800 0 1 0\n@13 Autodesk Test @11 ASM 219.0.0 @0 \n1 1e-06 1e-10\n",
         "asmheader $-1 -1 @12 219.0.0.5600 #", "PIX"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case's single record is wrapped in its version's header and the end marker.
        const std::string sat = c.header + c.record + "\nEnd-of-ACIS-data\n";
        std::string sab, back, again, error;
        ASSERT_TRUE(Sat_To_Sab(sat, sab, error)) << error;
        Acis_Data text, bytes;
        ASSERT_TRUE(Read_Sat(sat, text, error)) << error;
        ASSERT_TRUE(Read_Sab(sab, bytes, error)) << error;
        // The record stays a single record in SAB; its braced contents are not split out into
        // records of their own.
        ASSERT_EQ(bytes.records.size(), 1u);
        EXPECT_EQ(Kinds(bytes.records[0]), c.kinds);
        // Before 7.0 a string's count reads as a number of the text.
        if (text.version >= 700 || c.kinds.find('X') == std::string::npos) {
            // The same numbers in the same order in both encodings: none is lost, added or changed
            // in value.
            EXPECT_EQ(All_Numbers(bytes), All_Numbers(text));
        }
        ASSERT_TRUE(Sab_To_Sat(sab, back, error)) << error;
        // Then the same round trip as the first test: records back unchanged, and the second SAB
        // equal byte for byte.
        EXPECT_EQ(Records(back), Records(sat));
        ASSERT_TRUE(Sat_To_Sab(back, again, error)) << error;
        EXPECT_EQ(again, sab);
    }
}

// Every action word of a generic attribute is an enumeration in SAB, each in its place.
TEST(Acis_Data, Generic_Attributes_Hold_Their_Actions_As_Enumerations)
{
    // For each of the four action places, the words it accepts with the enumeration number each
    // must have; custom is 4 in the second place and 3 in the others.
    const std::vector<std::vector<std::pair<const char*, int>>> actions = {
        {{"lose", 0}, {"keep", 1}, {"copy", 2}, {"custom", 3}},
        {{"lose", 0}, {"keep_keep", 1}, {"custom", 4}},
        {{"lose", 0}, {"ignore", 2}, {"custom", 3}},
        {{"lose", 0}, {"keep", 1}, {"copy", 2}, {"custom", 3}},
    };
    // The words the other places keep while one place is varied.
    const char* usual[] = {"copy", "custom", "ignore", "copy"};
    for (size_t place = 0; place < actions.size(); ++place)
        for (const auto& [word, number] : actions[place]) {
            std::string words;
            // Only the word at place differs from the usual set; each word is followed by a space.
            for (size_t p = 0; p < actions.size(); ++p) words += std::string(p == place ? word : usual[p]) + " ";
            const std::string sat = kHeader700 + "integer_attrib-name_attrib-gen-attrib $-1 -1 $-1 $-1 $0 " + words +
                                    "@7 bdm_uid 1 #\nEnd-of-ACIS-data\n";
            SCOPED_TRACE(sat);
            std::string sab, back, error;
            ASSERT_TRUE(Sat_To_Sab(sat, sab, error)) << error;
            Acis_Data data;
            ASSERT_TRUE(Read_Sab(sab, data, error)) << error;
            // The first five values are the pointers and integer before the actions, so the action
            // at place sits at index 5 + place.
            const Acis_Token& action = data.records[0].tokens[5 + place];
            EXPECT_EQ(action.kind, Acis_Token::Kind::Enum);
            EXPECT_EQ(action.integer, number);
            ASSERT_TRUE(Sab_To_Sat(sab, back, error)) << error;
            EXPECT_EQ(Records(back), Records(sat));
        }
}

// The earliest versions write no strings after the header's numbers: the SAB holds those a
// later header would (the modeller's version and a date), the SAT written back none.
TEST(Acis_Data, Headers_Of_The_Earliest_Versions_Convert)
{
    // A 1.6 header: version 106, record count 60, and no strings line after it.
    const std::string sat = "106 60 1 0\nbody $-1 $1 $-1 $-1 #\nlump $-1 $-1 $2 $0 #\nEnd-of-ACIS-data\n";
    std::string sab, back, error;
    ASSERT_TRUE(Sat_To_Sab(sat, sab, error)) << error;
    Acis_Data data;
    ASSERT_TRUE(Read_Sab(sab, data, error)) << error;
    EXPECT_EQ(data.version, 106);
    EXPECT_EQ(data.record_count, 60);
    // The SAB holds a modeller string made from the version, and some date, though the SAT had
    // neither.
    EXPECT_EQ(data.modeller, "ACIS 1.06");
    EXPECT_FALSE(data.date.empty());
    ASSERT_TRUE(Sab_To_Sat(sab, back, error)) << error;
    // The SAT written back has the version line (with a trailing space) directly followed by the
    // first record, with no strings line.
    EXPECT_EQ(back.substr(0, back.find("lump")), "106 60 1 0 \nbody $-1 $1 $-1 $-1 #\n");
    EXPECT_TRUE(Sat_Header_Checks(sat));
    // A 400 header with no strings and tolerance lines is rejected.
    EXPECT_FALSE(Sat_Header_Checks("400 0 1 0\nbody $-1 #"));
    // So is a 7.0 header whose last count promises 24 characters where only three follow.
    EXPECT_FALSE(Sat_Header_Checks("700 0 1 0\n@15 A CIS Modeller @12 ACIS 32.0 NT @24 Sat\n"));
}

// Extents of a body read straight from SAT or from its SAB conversion, as a text; the prefixes
// tell which stage failed, and "none" means Acis_Extents found nothing to measure.
std::string Box_Of(const std::string& sat, bool binary)
{
    Acis_Data data;
    std::string error, sab;
    if (binary && !Sat_To_Sab(sat, sab, error)) return "unconverted: " + error;
    if (!(binary ? Read_Sab(sab, data, error) : Read_Sat(sat, data, error))) return "unread: " + error;
    ZcDbExtents box;
    if (!Acis_Extents(data, box)) return "none";
    return dxf_test::Extents_Text(box);
}

// SAB of a writer (ezdxf) that gives a transform's values as one string: 0x12, a length, text.
TEST(Acis_Data, A_Transform_Given_As_One_String_Places_The_Body)
{
    std::string sab, error;
    ASSERT_TRUE(Sat_To_Sab(Sphere_400(), sab, error)) << error;
    // Start of the body record in the converted sphere.
    const std::string body = std::string("\x0d\x04") + "body" + "\x0c\xff\xff\xff\xff";
    const size_t at = sab.find(body);
    ASSERT_NE(at, std::string::npos);
    // body $-1 $1 $-1 $-1 -> body $-1 $1 $-1 $5, and a transform record at the end (index 5).
    const size_t last = sab.find("\x11", at) - 4;
    sab.replace(last, 4, std::string("\x05\x00\x00\x00", 4));
    // Unit rotation, a move by (100, 0, -5) and scale 2: the sphere's centre goes to (1100, 1000,
    // -5) and its radius to 50.
    const std::string text = "1 0 0 0 1 0 0 0 1 100 0 -5 2 no_rotate no_reflect no_shear";
    std::string transform = std::string("\x0d\x09") + "transform" + "\x0c\xff\xff\xff\xff\x12";
    const uint32_t size = uint32_t(text.size());
    // The length follows as four raw bytes in the host's byte order.
    transform.append(reinterpret_cast<const char*>(&size), 4);
    transform += text + "\x11";
    // Placed before the end marker, after the five records the sphere already has, so it is the
    // record at index 5.
    sab.insert(sab.rfind(std::string("\x0e\x03") + "End"), transform);
    Acis_Data data;
    ASSERT_TRUE(Read_Sab(sab, data, error)) << error;
    ZcDbExtents box;
    ASSERT_TRUE(Acis_Extents(data, box));
    // 1100 - 50, 1000 - 50 and -5 - 50: the transform given as one string is read and both scales
    // and moves the sphere.
    EXPECT_EQ(box.minPoint(), ZcGePoint3d(1050, 950, -55));
    EXPECT_EQ(box.maxPoint(), ZcGePoint3d(1150, 1050, 45));
}

TEST(Acis_Data, Bodies_Measure_By_Vertices_Edges_And_Unbounded_Surfaces)
{
    struct Case {
        const char* what;
        std::string sat;
        const char* box;
    } cases[] = {
        {"sphere", Sphere_400(), "475,475,-25 .. 525,525,25"},
        {"torus about z, moved up by its transform", Torus_400(), "650,450,90 .. 750,550,110"},
        {"disc bounded by a circle", Disc_700(), "5,15,0 .. 15,25,0"},
        {"a face on a cone alone has no bounds",
         kHeader400 + "body $-1 $1 $-1 $-1 #\nlump $-1 $-1 $2 $0 #\nshell $-1 $-1 $-1 $3 $-1 $1 #\n"
                      "face $-1 $-1 $-1 $2 $-1 $4 forward single #\n"
                      "cone-surface $-1 0 0 0 0 0 1 10 0 0 1 I I 0 1 10 forward I I I I #\nEnd-of-ACIS-data\n",
         "none"},
    };
    // Every body must measure the same from SAT and after conversion to SAB.
    for (const Case& c : cases)
        for (bool binary : {false, true}) EXPECT_EQ(Box_Of(c.sat, binary), c.box) << c.what << (binary ? " (SAB)" : " (SAT)");
}

// The disc of version 7.0 with an attribute on its body (record 13), placed by a transform
// (14), and the refinement (15) and vertex template (16) a program's attribute points at.
std::string Disc_Holding(const std::string& attribute, const std::string& transform)
{
    // The body's first pointer goes to the attribute (13) and its last to the transform (14); this
    // text must stay as Disc_700 writes it for the replace to find it.
    std::string sat = Disc_700();
    const std::string body = "body $-1 -1 $-1 $1 $-1 $-1 #";
    sat.replace(sat.find(body), body.size(), "body $13 -1 $-1 $1 $-1 $14 #");
    const std::string end = "End-of-ACIS-data\n";
    // The four records go before the end marker, in the order 13, 14, 15 and 16 that the pointers
    // above and the view attribute's $15 $16 use.
    sat.insert(sat.find(end), attribute + "\n" + transform + "\n" +
                                  "eye_refinement $-1 -1 @5 grid  1 @3 tri 1 @4 surf 0 @3 adj 0 @4 grad 0 @9 postcheck 0 "
                                  "@4 stol -5 @4 ntol 30 @4 dsil 0 @8 flatness 0 @7 pixarea 0 @4 hmax 0 @6 gridar 0 "
                                  "@5 mgrid 3000 @5 ugrid 0 @5 vgrid 0 @10 end_fields #\n"
                                  "vertex_template $-1 -1 3 0 1 8 #\n");
    return sat;
}

// Records CAD programs write into ordinary solids and regions, each in a body made to hold it:
// converted to SAB and read back, the record has its values, each of its kind, and the body
// stays where its transform puts it.
TEST(Acis_Data, Records_Programs_Write_Into_Bodies_Convert_And_Read_Back)
{
    // A view attribute whose last two pointers reach the refinement (15) and vertex template (16).
    const std::string eye = "ref_vt-eye-attrib $-1 -1 $-1 $-1 $0 $15 $16 #";
    // Moves the disc by (100, 200), giving 105..115 by 215..225.
    const std::string moved = "transform $-1 -1 1 0 0 0 1 0 0 0 1 100 200 0 1 no_rotate no_reflect no_shear #";
    // The 7.0 refinement's kinds: its pointer and integer, then the same name/value pattern as in
    // 4.0, with stol's -5 a real.
    const std::string named_kinds = "PI" + std::string("XIXIXIXIXIXI") + "XRXRXRXRXRXRXR" + "XIXIXI" + "X";
    struct Case {
        const char* what;
        std::string attribute, transform;
        const char* attribute_kinds;
        const char* transform_kinds;
        const char* box;
    } cases[] = {
        {"a program's view attribute", eye, moved, "PIPPPPP", "PIDDDDRFFF", "105,215,0 .. 115,225,0"},
        {"a generic attribute", "integer_attrib-name_attrib-gen-attrib $-1 -1 $-1 $-1 $0 copy custom ignore copy "
                                "@7 bdm_uid 20 #",
         moved, "PIPPPEEEEXI", "PIDDDDRFFF", "105,215,0 .. 115,225,0"},
        {"a transform without flags", eye, "transform $-1 -1 1 0 0 0 1 0 0 0 1 100 200 0 1 #", "PIPPPPP", "PIDDDDR",
         "105,215,0 .. 115,225,0"},
        {"a transform without scale and flags", eye, "transform $-1 -1 1 0 0 0 1 0 0 0 1 100 200 0 #", "PIPPPPP",
         "PIDDDD", "105,215,0 .. 115,225,0"},
        {"a turned, scaled transform", eye,
         "transform $-1 -1 0 1 0 -1 0 0 0 0 1 100 200 0 2 rotate no_reflect no_shear #", "PIPPPPP", "PIDDDDRTFF",
         "50,210,0 .. 70,230,0"},
        {"a reflecting, shearing transform", eye,
         "transform $-1 -1 1 0 0 0 -1 0 0 0 1 100 200 0 1 no_rotate reflect shear #", "PIPPPPP", "PIDDDDRFTT",
         "105,175,0 .. 115,185,0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string sat = Disc_Holding(c.attribute, c.transform);
        std::string sab, error;
        ASSERT_TRUE(Sat_To_Sab(sat, sab, error)) << error;
        Acis_Data text, bytes;
        ASSERT_TRUE(Read_Sat(sat, text, error)) << error;
        ASSERT_TRUE(Read_Sab(sab, bytes, error)) << error;
        // The thirteen records of the disc and the four added ones.
        ASSERT_EQ(bytes.records.size(), 17u);
        EXPECT_EQ(bytes.records[13].name, text.records[13].name);
        EXPECT_EQ(Kinds(bytes.records[13]), c.attribute_kinds);
        // The transform's kinds shrink with its text: the scale and each flag are there only if
        // written.
        EXPECT_EQ(Kinds(bytes.records[14]), c.transform_kinds);
        EXPECT_EQ(Kinds(bytes.records[15]), named_kinds);
        EXPECT_EQ(Kinds(bytes.records[16]), "PIIIII");
        // Numbers of every record, including the added ones, reach SAB unchanged and in order.
        EXPECT_EQ(All_Numbers(bytes), All_Numbers(text));
        // Strings stay, each in its record.
        for (size_t r = 0; r < text.records.size(); ++r)
            for (const Acis_Token& word : text.records[r].tokens) {
                // Every text value of a SAT record must appear among the values of the same SAB
                // record.
                if (word.kind != Acis_Token::Kind::Text) continue;
                const auto& kept = bytes.records[r].tokens;
                EXPECT_NE(std::find_if(kept.begin(), kept.end(), [&](const Acis_Token& t) { return t.text == word.text; }),
                          kept.end())
                    << word.text;
            }
        // The turned, scaled case: centre (10, 20) turns to (-20, 10), doubles to (-40, 20) and
        // moves to (60, 220), radius 10, hence 50..70 by 210..230.
        EXPECT_EQ(Box_Of(sat, true), c.box);
        EXPECT_EQ(Box_Of(sat, false), c.box);
    }
}

}  // namespace acis_data_test
}  // namespace platform
