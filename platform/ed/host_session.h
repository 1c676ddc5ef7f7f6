// The host program's session: open a drawing, load modules, run the input script, unload
// and save. cadhost runs one; tests run one in-process.
#pragma once

#include <string>
#include <vector>

class ZcApDocument;

namespace platform {

class HostSession {
public:
    HostSession() = default;
    ~HostSession();
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    // The host's release is the one the module's SDK was built for (the year of its API
    // version): VERNUM, ACADVER, the product's registry key and program folder follow. Nothing
    // changes for a module that reports no version. Called before start().
    void take_release_of(const std::wstring& modulePath);
    // The host comes up: the variables kept in the user's profile take their values, and the
    // first document, a new empty drawing, opens unless one is open.
    void start();
    // Opens the drawing as a new current document through the drawing-file reader, as OPEN
    // does (after start() when no document is open); the host's first document then closes
    // when it is still an unsaved new drawing. With an empty path the first document stays
    // and a one-line notice says so; when no reader is registered a new empty drawing stands
    // in. false when the file cannot be read (error() tells why).
    bool open(const std::wstring& drawingPath);
    // Loads a module through the dynamic linker; false when it did not load (error() gives
    // the linker's reason).
    bool load_module(const std::wstring& path);
    // Runs the script steps until the script ends or `quit`:
    //   command NAME  types NAME at the command line, runs it, then the queued text;
    //   save "PATH"   saves the drawing;
    //   quit          ends the run;
    // steps with a top-level handler go to it (then the queued text runs); any other step
    // is an error. Returns 0 for a normal end, 1 when an input was not answered or an
    // error ended the run (error() tells which).
    int run_script();
    // Unloads the modules it loaded that are still loaded, in reverse load order.
    void unload_modules();
    // Saves the current drawing (saveAs); false with an error line, naming the path as `shown`
    // when given, when it fails.
    bool save(const std::wstring& path, const std::wstring& shown = L"");

    // The message of the error that ended open, load_module or run_script (UTF-8), "" after
    // a normal end.
    const std::string& error() const { return mError; }
    const std::vector<std::wstring>& loaded_modules() const { return mModules; }

private:
    // Closes the host's first document when it is open, not current and still unsaved.
    void close_start_document();

    ZcApDocument* mStartDocument = nullptr;
    std::vector<std::wstring> mModules;
    std::string mError;
};

// Clears the host between tests: documents, commands (the host group stays), editor and
// document reactors, message watchers, system variables, environment, script, typed
// input and the command-line buffer.
void Reset_Host_For_Tests();

}  // namespace platform
