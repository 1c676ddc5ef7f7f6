// The title-block library, the global g_TK_Library: the definitions (owning, in file order)
// and the library-wide settings of the catalogue, numbering, centring, naming and paper names.
// Kept in "BPlot_TK.tk" in the per-user folder.
#pragma once

#include <string>
#include <vector>

#include "core/file_messages.h"
#include "mfc/afxcoll.h"
#include "mfc/afxtempl.h"
#include "mfc/afxstr.h"
#include "titleblock/tk_customization.h"

class TK_Library {
public:
    TK_Library();
    ~TK_Library();
    TK_Library(const TK_Library&) = delete;
    TK_Library& operator=(const TK_Library&) = delete;

    // Mode 0 reads the library file of the per-user folder, mode 1 imports a chosen file.
    // A file cut short or damaged gives what it holds whole, and the command line says so.
    // False when a file was there but could not be read whole: it must not be written over.
    bool Load(int mode);
    // The per-user library file, BPlot_TK.tk.
    static CString File_Path();
    // Writes the whole library: with save_as to a file chosen in the save dialog, else to the
    // per-user library file, which is kept aside first (Keep_Copy_Of_File) when it does not
    // read whole; a failed write is reported when `report` is set (Failure_Note). False when
    // the file was to be written and was not.
    // The per-user file is read again under its lock (File_Lock): when another session wrote
    // it whole since this one last read or wrote it, the definitions this one added, changed or
    // deleted since and the settings it changed are applied to the file's, and the library
    // then holds the result. A block both sessions defined meanwhile keeps this one's.
    // A library nothing changed in since then leaves a file that reads whole as it is.
    bool Save(bool report, bool save_as);
    // The text Save writes.
    std::string Contents() const;
    // Whether the file reads whole as a library file (read into a scratch library).
    static bool Is_Whole_File(const CString& path);
    // Whether the library file was written by a newer version of the program (its version
    // stamp is later than this one's): it is written over only after a change.
    static bool Is_Newer_File(const CString& path);
    // Reads the library file again and writes it back with the numbering settings this
    // session changed, under the file's lock; a file that could not be read whole is left as
    // it is. False when the write failed: the command line names the file unless the user
    // was told of the same failure already (the module's unload).
    bool Resave();
    // Deletes every definition, empties the catalogue columns and resets the paper names.
    // The sheets of g_TK_Sheet_List lose their definitions and are dropped.
    void Clear();
    // The definition whose block name equals `block_name` without regard to case; null when none.
    TK_Customization* Find(const CString& block_name) const;

    TK_Customization_Array Records;
    TK_Text_Settings Text_Settings;
    int Cat_Border = 1;
    double Cat_Row_Height = 1000.0;
    CArray<double, double> Cat_Col_Widths;
    CArray<int, int> Cat_Col_Kinds;
    int No_In_Front = 0;
    CString No_Prefix;
    int No_Start = 1;
    CString No_Suffix = L"_";
    int No_Digits = 2;
    int Centre_Text[6] = {0, 0, 0, 0, 0, 0};
    CString Last_Name_Rule = L"A_B_T_C";
    CString Line_Separator = L"+";
    int Paper_Name_Style = 0;  // naming style 0..7 of lengthened papers
    int Reserved = 0;
    CStringArray Long_Paper_Names;  // the user's names of the 47 lengthened papers (style 7)
    // The failed writes of the per-user file the user was told of.
    Write_Failure_Note Failure_Note;

private:
    // Whether each sheet of g_TK_Sheet_List has a definition, and its block name.
    struct Sheet_Binding {
        bool bound;
        CString block_name;
    };
    std::vector<Sheet_Binding> Sheet_Bindings() const;
    // Points each bound sheet at the definition of its block name now; a sheet whose block
    // has none any more is deleted (its marker erased).
    void Rebind_Sheets(const std::vector<Sheet_Binding>& bindings);
    // Clear without the sheets.
    void Clear_Contents();
    // The library-wide settings (catalogue, numbering, naming, paper names) of a new library.
    void Reset_Settings();
    void Write(std::ostream& out) const;
    // False for a scratch library: its reading leaves the sheets of g_TK_Sheet_List alone.
    bool Binds_Sheets = true;
    // The reading of Load from the file's text; false when it was not read whole.
    bool Read_File(const std::string& text, bool import, int& definitions_read);
    // What reading the file after its version line gave.
    struct Body_Read {
        int definitions = 0;      // read whole
        bool in_order = false;    // as many as the count, none skipped
        bool to_the_end = false;  // the settings read whole, with only blanks after them
        bool whole = false;       // and the count, the head and the end as written
    };
    // The count, the definitions read as of the version and the settings; with a whole
    // head (version line and end of file), the file may read whole.
    Body_Read Read_Body(std::istream& in, int32_t version, int64_t file_bytes, bool head_whole, bool import);
    // The format, and whether the first line is the version line (a line of no stamp) or
    // missing (a count there), whose reading of the file's values gives the most definitions,
    // then settings to the end, then the counted definitions; the latest of equals.
    struct Likeliest_Head {
        int32_t version = 0;
        bool version_line = true;
    };
    static Likeliest_Head Likeliest_Reading(const std::string& values, int64_t file_bytes);
    // Whether settings that read whole and run to the end of the file (as far as the version
    // knows them) begin at `at`.
    static bool Settings_Run_To_The_End(std::istream& in, std::streampos at, int32_t version, int64_t file_bytes);
    // Whether a whole part of the file begins at `at`: a definition that reads whole with
    // another one or settings running to the end of the file behind it, or such settings. The
    // stream is left at `at`.
    static bool Whole_Part_Starts(std::istream& in, std::streampos at, int32_t version, int64_t file_bytes);
    // Whether a definition that read whole up to the stream's place ends inside itself: no
    // whole part of the file begins there, but one does within half a definition's tokens on
    // (it holds lines too many and its values are shifted). The stream stays where it was.
    static bool Ends_Inside_Definition(std::istream& in, int32_t version, int64_t file_bytes);
    // Past a definition begun at `at` that did not read whole (a value garbled or out of its
    // field's range, a line missing, emptied or added): to the place after it where a whole
    // part of the file begins that lies nearest a definition's length on, within two
    // definitions' tokens; else false, with the stream back at `at`.
    static bool Skip_Damaged_Definition(std::istream& in, std::streampos at, int32_t version, int64_t file_bytes);
    // The library-wide settings, from the stream's place on; false when not read whole (the
    // settings before the damage are taken).
    bool Read_Settings(std::istream& in, int32_t version, int64_t file_bytes);
    // Load without noting what the per-user file held.
    bool Read_Library(int mode);
    // Reads a library file's text into this (scratch) library; false when not whole.
    bool Read_Text(const std::string& text);
    // Applies the changes made here since Synced_Contents to the library as the file holds it
    // now (`file`, whose definitions are taken); this library then holds the result.
    void Merge_Changes_Into(TK_Library& file);
    // Each library-wide setting that is as Synced_Contents had it takes the file's value.
    void Take_Settings_Left_As_Read(const TK_Library& read, const TK_Library& file);
    // Writes the per-user library file and notes its contents; no lock, no merge.
    bool Write_Library_File(bool report);
    // What the per-user file held as this session last read it (Load mode 0) or wrote it,
    // as Contents; empty before either.
    std::string Synced_Contents;
};

extern TK_Library g_TK_Library;

// Empties the list and fills it with the 47 default names of the lengthened papers.
void Reset_Long_Paper_Names(CStringArray& names);
// True when every text letter of the record's naming pattern has its range set; otherwise
// false with the message for the first letter without one (wording 0 or 1).
bool Check_Name_Rule(const TK_Customization& record, CString& message, int wording);
// Shows the definition dialog for the record; true when it ended with OK.
bool Run_TK_Set_Dialog(TK_Customization& record);
// Takes a new definition's block name, dynamic flag, angle, scale, centre, frame extents and
// first paper from a block reference the user picks.
bool Pick_TK_Sample(TK_Customization& record);
// Takes the catalogue's text properties from a text the user picks.
bool Pick_Catalogue_Text(TK_Text_Settings& settings);
