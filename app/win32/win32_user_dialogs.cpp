// The window's dialogs on Windows: the system's file and folder dialogs, and MessageBoxW.
#include "app/win32/win32_user_dialogs.h"

#include <windows.h>
// The common dialogs need the types of windows.h.
#include <commdlg.h>
#include <shobjidl.h>

#include <algorithm>
#include <vector>

#include "app/win32/library_function.h"
#include "app/window_texts.h"
#include "files/windows/wide_text.h"

namespace tarvik {
namespace {

// Room for the longest path Windows allows.
constexpr std::size_t kPathRoom = 32768;
// The folder dialog's one control of its own, and the letters a line of it holds: the item
// dialog gives a text of its own as many lines as it has, and wine no more than 160 pixels.
constexpr DWORD kExplanationId = 1;
constexpr std::size_t kExplanationLine = 24;

enum class DialogForm { Open, Save };

// The common dialogs are loaded when first asked for: linked in, they would bring the shell's
// libraries into every start of the program.
using FileDialogFunction = BOOL(WINAPI*)(LPOPENFILENAMEW);
FileDialogFunction FileDialog(DialogForm form) {
    static HMODULE library = LoadLibraryW(L"comdlg32.dll");
    return LibraryFunction<FileDialogFunction>(
        library, form == DialogForm::Open ? "GetOpenFileNameW" : "GetSaveFileNameW");
}

// The dialog's list of types: "description NUL pattern NUL", ended by a second NUL.
std::wstring FilterOf(const FileType& type) {
    std::wstring filter = Widen(type.description);
    filter += L'\0';
    filter += Widen(type.pattern);
    filter += L'\0';
    return filter;
}

// The dialog's answer, or an empty path when the user cancelled. It never changes the
// process's current folder, from which the program found its setup file.
std::filesystem::path AskForFile(DialogForm form, const std::filesystem::path& startDir,
                                 const std::wstring& preset, const FileType& type) {
    const std::wstring filter = FilterOf(type);
    std::vector<wchar_t> file(kPathRoom, L'\0');
    preset.copy(file.data(), file.size() - 1);
    const std::wstring folder = startDir.wstring();
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = GetActiveWindow();
    dialog.lpstrFilter = filter.c_str();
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

// The text broken into lines at its blanks, each line as short as the words allow.
std::wstring InLines(const std::wstring& text, std::size_t letters) {
    std::wstring lines;
    std::size_t lineStart = 0;
    for (std::size_t wordStart = 0; wordStart < text.size();) {
        const std::size_t wordEnd = std::min(text.find(L' ', wordStart), text.size());
        if (wordStart > 0) {
            const bool fits = wordEnd - lineStart <= letters;
            lines += fits ? L' ' : L'\n';
            lineStart = fits ? lineStart : wordStart;
        }
        lines += text.substr(wordStart, wordEnd - wordStart);
        wordStart = wordEnd + 1;
    }
    return lines;
}

}  // namespace

std::filesystem::path Win32UserDialogs::ChooseMissionFile(const std::filesystem::path& startDir,
                                                          const FileType& type) {
    return AskForFile(DialogForm::Open, startDir, L"", type);
}

std::filesystem::path Win32UserDialogs::ChooseReportFile(const std::filesystem::path& startDir,
                                                         const std::string& proposedName,
                                                         const FileType& type) {
    return AskForFile(DialogForm::Save, startDir, Widen(proposedName), type);
}

std::filesystem::path Win32UserDialogs::ChooseFolder(const std::filesystem::path& startDir,
                                                     const std::string& title,
                                                     const std::string& explanation) {
    // COM and the shell are loaded when first asked for, as the common dialogs are.
    using InitializeFunction = HRESULT(WINAPI*)(LPVOID, DWORD);
    using UninitializeFunction = void(WINAPI*)();
    using CreateInstanceFunction = HRESULT(WINAPI*)(REFCLSID, LPUNKNOWN, DWORD, REFIID, LPVOID*);
    using TaskMemFreeFunction = void(WINAPI*)(LPVOID);
    using CreateItemFunction = HRESULT(WINAPI*)(PCWSTR, IBindCtx*, REFIID, void**);
    static HMODULE com = LoadLibraryW(L"ole32.dll");
    static HMODULE shell = LoadLibraryW(L"shell32.dll");
    static const auto initialize = LibraryFunction<InitializeFunction>(com, "CoInitializeEx");
    static const auto uninitialize = LibraryFunction<UninitializeFunction>(com, "CoUninitialize");
    static const auto createInstance =
        LibraryFunction<CreateInstanceFunction>(com, "CoCreateInstance");
    static const auto taskMemFree = LibraryFunction<TaskMemFreeFunction>(com, "CoTaskMemFree");
    static const auto createItem =
        LibraryFunction<CreateItemFunction>(shell, "SHCreateItemFromParsingName");
    if (initialize == nullptr || uninitialize == nullptr || createInstance == nullptr ||
        taskMemFree == nullptr || createItem == nullptr) {
        return {};
    }
    const HRESULT initialized =
        initialize(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    std::filesystem::path chosen;
    IFileOpenDialog* dialog = nullptr;
    if (SUCCEEDED(createInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER,
                                 IID_IFileOpenDialog, reinterpret_cast<void**>(&dialog)))) {
        FILEOPENDIALOGOPTIONS options = 0;
        dialog->GetOptions(&options);
        // It never changes the process's current folder, from which the program started.
        dialog->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST |
                           FOS_NOCHANGEDIR);
        dialog->SetTitle(Widen(title).c_str());
        // What to choose, inside the dialog too: a title bar may be cut.
        IFileDialogCustomize* custom = nullptr;
        if (SUCCEEDED(dialog->QueryInterface(IID_IFileDialogCustomize,
                                             reinterpret_cast<void**>(&custom)))) {
            custom->AddText(kExplanationId, InLines(Widen(explanation), kExplanationLine).c_str());
            custom->Release();
        }
        IShellItem* folder = nullptr;
        if (!startDir.empty() && SUCCEEDED(createItem(startDir.c_str(), nullptr, IID_IShellItem,
                                                      reinterpret_cast<void**>(&folder)))) {
            dialog->SetFolder(folder);
            folder->Release();
        }
        IShellItem* result = nullptr;
        if (SUCCEEDED(dialog->Show(GetActiveWindow())) && SUCCEEDED(dialog->GetResult(&result))) {
            PWSTR name = nullptr;
            if (SUCCEEDED(result->GetDisplayName(SIGDN_FILESYSPATH, &name))) {
                chosen = name;
                taskMemFree(name);
            }
            result->Release();
        }
        dialog->Release();
    }
    if (SUCCEEDED(initialized)) {
        uninitialize();
    }
    return chosen;
}

void Win32UserDialogs::ShowMessage(const std::string& text) {
    MessageBoxW(GetActiveWindow(), Widen(text).c_str(), Widen(window_text::kMessageCaption).c_str(),
                MB_OK);
}

}  // namespace tarvik
