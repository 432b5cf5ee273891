#include "app/win32/win32_user_dialogs.h"

#include <windows.h>
// The common dialogs need the types of windows.h.
#include <commdlg.h>

#include <vector>

#include "app/win32/library_function.h"
#include "app/window_texts.h"
#include "files/utf_text.h"

namespace tarvik {
namespace {

// Room for the longest path Windows allows.
constexpr std::size_t kPathRoom = 32768;

enum class DialogForm { Open, Save };

// The common dialogs are loaded when first asked for: linked in, they would bring the shell's
// libraries into every start of the program.
using FileDialogFunction = BOOL(WINAPI*)(LPOPENFILENAMEW);
FileDialogFunction FileDialog(DialogForm form) {
    static HMODULE library = LoadLibraryW(L"comdlg32.dll");
    return LibraryFunction<FileDialogFunction>(
        library, form == DialogForm::Open ? "GetOpenFileNameW" : "GetSaveFileNameW");
}

// The dialog's answer, or an empty path when the user cancelled. It never changes the
// process's current folder, from which the program found its setup file.
std::filesystem::path AskForFile(DialogForm form, const std::filesystem::path& startDir,
                                 const std::wstring& preset, const std::wstring& filter) {
    std::vector<wchar_t> file(kPathRoom, L'\0');
    preset.copy(file.data(), file.size() - 1);
    const std::wstring folder = startDir.wstring();
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = GetActiveWindow();
    dialog.lpstrFilter = filter.empty() ? nullptr : filter.c_str();
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.lpstrInitialDir = folder.c_str();
    dialog.Flags = OFN_EXPLORER | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    // The report replaces a file of the chosen name without a further question.
    if (form == DialogForm::Open) {
        dialog.Flags |= OFN_FILEMUSTEXIST;
    }
    const FileDialogFunction ask = FileDialog(form);
    return ask != nullptr && ask(&dialog) ? std::filesystem::path(file.data())
                                          : std::filesystem::path();
}

}  // namespace

std::filesystem::path Win32UserDialogs::ChooseMissionFile(const std::filesystem::path& startDir,
                                                          const std::string& pattern) {
    // The filter is "description NUL pattern NUL", ended by a second NUL.
    std::wstring filter = Widen(pattern);
    filter += L'\0';
    filter += Widen(pattern);
    filter += L'\0';
    return AskForFile(DialogForm::Open, startDir, L"", filter);
}

std::filesystem::path Win32UserDialogs::ChooseReportFile(const std::filesystem::path& startDir,
                                                         const std::string& proposedName) {
    return AskForFile(DialogForm::Save, startDir, Widen(proposedName), L"");
}

void Win32UserDialogs::ShowMessage(const std::string& text) {
    MessageBoxW(GetActiveWindow(), Widen(text).c_str(), Widen(window_text::kMessageCaption).c_str(),
                MB_OK);
}

}  // namespace tarvik
