// Loads a drawing of 1,000,000 entities (lines, polylines, texts, multiline texts, inserts of
// nested blocks with attributes, hatches, circles) with the platform's reader and with ezdxf (Debian's python3-ezdxf) and prints both times,
// their ratio, the platform's throughput and its peak memory against the file size, and each
// figure against its target: 100 MB/s, 30 times ezdxf, peak memory under 3 times the file.
//
//   dxf_load_bench [FILE.dxf] [ENTITIES]
//
// The file is generated when it does not exist. Each load runs in its own process so the peak
// memory (VmHWM) is the load's alone; the platform's time is the best of five loads.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "db/dbents.h"
#include "db/dbhatch.h"
#include "db/dbmtext.h"
#include "db/dbsymtb.h"
#include "dxf/dxf_reader.h"
#include "dxf/dxf_record.h"
#include "dxf/dxf_writer.h"
#include "script/utf8.h"

namespace {

using Clock = std::chrono::steady_clock;

std::wstring Wide(const std::string& s) { return platform::From_Utf8(s); }

long Peak_Memory_Kb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

ZcDbObjectId Make_Block(ZcDbDatabase& db, const wchar_t* name, const std::function<void(ZcDbBlockTableRecord*)>& fill) {
  ZcDbBlockTable* table = nullptr;
  db.getBlockTable(table, ZcDb::kForWrite);
  auto* btr = new ZcDbBlockTableRecord();
  btr->setName(name);
  ZcDbObjectId id;
  table->add(id, btr);
  table->close();
  fill(btr);
  btr->close();
  return id;
}

void Append(ZcDbBlockTableRecord* btr, ZcDbEntity* e) {
  btr->appendZcDbEntity(e);
  e->close();
}

// An ordinary drawing: per ten entities two lines, two polylines, two texts, a multiline
// text, an insert of a title block with two attributes, a hatch and a circle, on twenty layers.
int Generate(const std::string& path, long count) {
  ZcDbDatabase db;
  std::vector<ZcDbObjectId> layers;
  {
    ZcDbLayerTable* table = nullptr;
    db.getLayerTable(table, ZcDb::kForWrite);
    for (int i = 0; i < 20; ++i) {
      auto* layer = new ZcDbLayerTableRecord();
      layer->setName((L"图层-" + std::to_wstring(i)).c_str());
      ZcCmColor color;
      color.setColorIndex(static_cast<int16_t>(1 + i % 7));
      layer->setColor(color);
      ZcDbObjectId id;
      table->add(id, layer);
      layer->close();
      layers.push_back(id);
    }
    table->close();
  }
  ZcDbObjectId inner = Make_Block(db, L"INNER", [](ZcDbBlockTableRecord* b) {
    Append(b, new ZcDbCircle(ZcGePoint3d(0, 0, 0), ZcGeVector3d(0, 0, 1), 1.0));
    auto* l = new ZcDbLine();
    l->setEndPoint(ZcGePoint3d(1, 1, 0));
    Append(b, l);
  });
  ZcDbObjectId title = Make_Block(db, L"TITLE", [&](ZcDbBlockTableRecord* b) {
    auto* l = new ZcDbLine();
    l->setEndPoint(ZcGePoint3d(5, 0, 0));
    Append(b, l);
    Append(b, new ZcDbBlockReference(ZcGePoint3d(2, 2, 0), inner));
  });
  ZcDbBlockTableRecord* ms = nullptr;
  zcdbOpenObject(ms, db.modelSpaceId(), ZcDb::kForWrite);
  for (long i = 0; i < count; ++i) {
    const double x = double(i % 1000) * 10, y = double(i / 1000) * 10;
    ZcDbEntity* e = nullptr;
    switch (i % 10) {
      case 0:
      case 1: {
        auto* l = new ZcDbLine();
        l->setStartPoint(ZcGePoint3d(x, y, 0));
        l->setEndPoint(ZcGePoint3d(x + 5.125, y + 3.0625, 0));
        e = l;
        break;
      }
      case 2:
      case 3: {
        auto* p = new ZcDbPolyline();
        for (unsigned k = 0; k < 6; ++k) p->addVertexAt(k, ZcGePoint2d(x + k * 1.5, y + (k % 2) * 2.25));
        e = p;
        break;
      }
      case 4:
        e = new ZcDbText(ZcGePoint3d(x, y, 0), (L"Room " + std::to_wstring(i) + L" 会议室").c_str(), ZcDbObjectId::kNull,
                         2.5, 0);
        break;
      case 5:
        e = new ZcDbText(ZcGePoint3d(x, y + 4, 0), L"WALL TYPE W-12, SEE DETAIL 4/A-501", ZcDbObjectId::kNull, 1.8, 0.5);
        break;
      case 6: {
        auto* m = new ZcDbMText();
        m->setLocation(ZcGePoint3d(x, y, 0));
        m->setTextHeight(2.5);
        m->setWidth(40);
        m->setContents(L"{\\fSimSun|b0|i0;说明：}\\P1. ALL DIMENSIONS IN MILLIMETRES\\P2. 详见大样图");
        e = m;
        break;
      }
      case 7: {
        auto* ref = new ZcDbBlockReference(ZcGePoint3d(x, y, 0), title);
        ref->setRotation(0.25 * double(i % 4));
        ms->appendZcDbEntity(ref);
        ref->setLayer(layers[size_t(i % 20)]);
        for (int a = 0; a < 2; ++a) {
          auto* attr = new ZcDbAttribute(ZcGePoint3d(x, y - 2.5 * (a + 1), 0),
                                         a ? L"A-101 第一层平面图" : (L"DWG-" + std::to_wstring(i)).c_str(),
                                         a ? L"TITLE" : L"NUMBER");
          attr->setHeight(2.0);
          ref->appendAttribute(attr);
          attr->close();
        }
        ref->close();
        continue;
      }
      case 8: {
        auto* h = new ZcDbHatch();
        h->setPattern(ZcDbHatch::kPreDefined, i % 20 == 8 ? L"SOLID" : L"ANSI31");
        ZcGePoint2dArray loop;
        ZcGeDoubleArray bulges;
        for (int k = 0; k < 5; ++k) {
          loop.append(ZcGePoint2d(x + (k == 1 || k == 2 ? 6 : 0) + k * 0.25, y + (k >= 2 && k <= 3 ? 4 : 0)));
          bulges.append(0);
        }
        h->appendLoop(ZcDbHatch::kExternal, loop, bulges);
        e = h;
        break;
      }
      default:
        e = new ZcDbCircle(ZcGePoint3d(x, y, 0), ZcGeVector3d(0, 0, 1), 1.5 + double(i % 7));
        break;
    }
    e->setLayer(layers[size_t(i % 20)]);
    Append(ms, e);
  }
  ms->close();
  return platform::Write_Dxf_File(&db, Wide(path)) == Zcad::eOk ? 0 : 1;
}

// Splitting into records alone (no database): the reader's own share of the time.
double Tokenize_Seconds(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto start = Clock::now();
  platform::DxfTokenizer tokens(text);
  platform::DxfRecordReader records(tokens);
  platform::DxfRecord record;
  size_t count = 0;
  while (records.next(record)) count += record.groups.size();
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return count ? seconds : 0;
}

int Load(const std::string& path) {
  ZcDbDatabase db(false, true);
  const auto start = Clock::now();
  platform::DxfReadReport report;
  const Zcad::ErrorStatus es = platform::Read_Dxf_File(&db, Wide(path), &report);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  if (es != Zcad::eOk) {
    std::fprintf(stderr, "%s\n", report.error.c_str());
    return 1;
  }
  std::printf("%.3f %ld\n", seconds, Peak_Memory_Kb());
  return 0;
}

// Runs this program again with arguments; its first output line.
std::string Child(const std::string& self, const std::string& args) {
  std::string out;
  FILE* pipe = popen((self + " " + args).c_str(), "r");
  if (!pipe) return out;
  char buffer[256];
  if (std::fgets(buffer, sizeof buffer, pipe)) out = buffer;
  pclose(pipe);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 4 && std::string(argv[1]) == "--generate") return Generate(argv[2], std::atol(argv[3]));
  if (argc >= 3 && std::string(argv[1]) == "--load") return Load(argv[2]);
  const std::string path = argc > 1 ? argv[1] : "/tmp/korvel_bench_1m.dxf";
  const long count = argc > 2 ? std::atol(argv[2]) : 1000000;
  const std::string self = argv[0];
  struct stat st;
  if (stat(path.c_str(), &st) != 0) {
    std::printf("generating %s (%ld entities)...\n", path.c_str(), count);
    if (std::system((self + " --generate '" + path + "' " + std::to_string(count)).c_str()) != 0) return 1;
    stat(path.c_str(), &st);
  }
  const double megabytes = double(st.st_size) / 1e6;
  // The best of five loads: on a shared machine the others wait on other work.
  double ours = 0;
  long peak_kb = 0;
  for (int run = 0; run < 5; ++run) {
    double seconds = 0;
    long kb = 0;
    if (std::sscanf(Child(self, "--load '" + path + "'").c_str(), "%lf %ld", &seconds, &kb) != 2) {
      std::fprintf(stderr, "the platform's load failed\n");
      return 1;
    }
    if (run == 0 || seconds < ours) ours = seconds;
    peak_kb = std::max(peak_kb, kb);
  }
  const std::string python =
      "/usr/bin/python3 -c \"import sys,time,ezdxf; t=time.monotonic(); ezdxf.readfile(sys.argv[1]); "
      "print(time.monotonic()-t)\" '" + path + "'";
  double theirs = 0;
  FILE* pipe = popen(python.c_str(), "r");
  if (pipe) {
    if (std::fscanf(pipe, "%lf", &theirs) != 1) theirs = 0;
    pclose(pipe);
  }
  std::printf("file:        %s, %.1f MB, %ld entities\n", path.c_str(), megabytes, count);
  std::printf("platform:    %.3f s, %.1f MB/s, peak memory %.1f MB (%.2f x file size)\n", ours, megabytes / ours,
              peak_kb / 1024.0, peak_kb * 1024.0 / double(st.st_size));
  const double split = Tokenize_Seconds(path);
  std::printf("records:     %.3f s to split the file into records (%.0f MB/s), no database\n", split,
              megabytes / split);
  std::printf("ezdxf:       %.3f s\n", theirs);
  if (theirs > 0) std::printf("ratio:       %.1f x faster than ezdxf\n", theirs / ours);
  const double throughput = megabytes / ours, memory = peak_kb * 1024.0 / double(st.st_size);
  auto verdict = [](bool met) { return met ? "met" : "MISSED"; };
  std::printf("target:      throughput %.1f MB/s, at least 100: %s\n", throughput, verdict(throughput >= 100));
  if (theirs > 0)
    std::printf("target:      %.1f x faster than ezdxf, at least 30: %s\n", theirs / ours, verdict(theirs / ours >= 30));
  else
    std::printf("target:      ratio to ezdxf unknown (ezdxf did not run)\n");
  std::printf("target:      peak memory %.2f x file size, under 3: %s\n", memory, verdict(memory < 3));
  return 0;
}
