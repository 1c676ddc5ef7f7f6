/*
 * Keeps one process-wide, mutex-guarded record of bodies that writes could save only as SAT.
 * Note_Unkept_Body adds a line the first time a kind, reason and data are seen. Unkept_Bodies
 * returns every line, and Take_New_Unkept_Bodies returns those added since its last call.
 */
#include "db/unkept_bodies.h"

#include <functional>
#include <mutex>
#include <set>
#include <tuple>

namespace platform {

namespace {

struct Noted {
    std::mutex lock;
    std::set<std::tuple<std::string, std::string, size_t, size_t>> bodies;  // kind, reason, data
    std::vector<std::string> lines;
    size_t taken = 0;
};

Noted& Session()
{
    static Noted noted;
    return noted;
}

}  // namespace

std::string Unkept_Body_Text(const std::string& what, const std::string& reason)
{
    return what + ": its modeller data cannot be converted to SAB (" + reason +
           "); written as SAT in the entity, where R2013 readers do not look for it";
}

void Note_Unkept_Body(const std::string& kind, const std::string& reason, std::string_view data)
{
    Noted& noted = Session();
    std::lock_guard<std::mutex> guard(noted.lock);
    // Data is keyed by its hash and length rather than its bytes, and a repeat adds no line.
    if (!noted.bodies.emplace(kind, reason, std::hash<std::string_view>()(data), data.size()).second) return;
    noted.lines.push_back(Unkept_Body_Text(kind, reason));
}

std::vector<std::string> Unkept_Bodies()
{
    Noted& noted = Session();
    std::lock_guard<std::mutex> guard(noted.lock);
    return noted.lines;
}

std::vector<std::string> Take_New_Unkept_Bodies()
{
    Noted& noted = Session();
    std::lock_guard<std::mutex> guard(noted.lock);
    // taken counts lines already handed out: with three noted, a first call returns three, and
    // after one more the next returns one.
    std::vector<std::string> fresh(noted.lines.begin() + std::ptrdiff_t(noted.taken), noted.lines.end());
    noted.taken = noted.lines.size();
    return fresh;
}

}  // namespace platform
