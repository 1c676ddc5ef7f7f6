#include "signstamp/library_records.h"

#include "ed/host_window.h"
#include "mfc/afxwin.h"

namespace {

void Show(const Library_Limit& limit, const CString& outcome)
{
    CString text;
    text.Format(L"%s最多可存 %d 个%s，%s", limit.library, limit.most, limit.record, outcome.GetString());
    MessageBoxW(adsw_zcadMainWnd(), text, L"Korvel", MB_OK | MB_ICONINFORMATION);
}

}  // namespace

void Library_Limit::Show_Full() const
{
    CString outcome;
    outcome.Format(L"不能再增加%s !", record);
    Show(*this, outcome);
}

void Library_Limit::Show_Left_Out(const CString& path, int left_out) const
{
    CString outcome;
    outcome.Format(L"文件 < %s > 中另有 %d 个%s未导入 !", path.GetString(), left_out, record);
    Show(*this, outcome);
}

void Library_Limit::Show_Not_Written(const CString& path, size_t records) const
{
    CString outcome;
    outcome.Format(L"现有 %d 个，文件 < %s > 未写入 !", static_cast<int>(records), path.GetString());
    Show(*this, outcome);
}

bool Library_Limit::Has_Room(size_t records) const
{
    if (records < static_cast<size_t>(most))
        return true;
    Show_Full();
    return false;
}

bool Library_Limit::May_Write(const CString& path, size_t records) const
{
    if (records <= static_cast<size_t>(most))
        return true;
    Show_Not_Written(path, records);
    return false;
}
