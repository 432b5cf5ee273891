/*
 * Drives the real mission window through Win32 messages and checks what a player would see: texts,
 * fonts, enabled buttons, focus, tab order and the files on disk. A test builds a Session, calls
 * Start, then queues answers for the dialogs and presses buttons or posts keys. RunQueue drains
 * the thread's message queue after such steps, so the checks that follow see a window with nothing
 * left to handle. The state is mostly compared as short strings built from NameOf, which makes a
 * failed check readable.
 */
#include "app/win32/win32_mission_window.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/win32/window_layout.h"
#include "campaign/companion_file.h"
#include "files/file_access.h"
#include "files/safe_file_writer.h"
#include "files/utf_text.h"
#include "sample_install.h"
#include "scripted_dialogs.h"
#include "support/temporary_folder.h"
#include "tarvik_version.h"

namespace tarvik::test {
namespace fs = std::filesystem;
namespace {

using Window = Win32MissionWindow;

// The ids without a case here, among them kLabel2 and kTarget, give "?". The row check in the
// first test relies on that to leave out elements that share a row with a named one, so a new case
// here also changes the order that test sees.
const char* NameOf(int id) {
    switch (id) {
        case Window::kOpenB:
            return "OpenB";
        case Window::kMassageB:
            return "MassageB";
        case Window::kReportB:
            return "ReportB";
        case Window::kWriteB:
            return "WriteB";
        case Window::kExitB:
            return "ExitB";
        case Window::kHintT:
            return "HintT";
        case Window::kLabel1:
            return "Label1";
        default:
            return "?";
    }
}

// The buffer has one place more than the text for the closing null that GetWindowTextW writes. The
// call returns the count without that null, so "Exit" takes a buffer of 5 and is cut back to 4; an
// empty text ends up empty.
std::wstring TextOf(HWND element) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(element)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(element, text.data(), static_cast<int>(text.size()))));
    return text;
}

// WM_GETFONT gives a handle that stays with the element, so it is read here and not deleted. If
// the element has no font set, the result stays all zero, with an empty face name.
LOGFONTW FontOf(HWND element) {
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(element, WM_GETFONT, 0, 0)), sizeof font,
               &font);
    return font;
}

// The left and top of a client rectangle are zero, so right and bottom are its width and height.
RECT ClientRectOf(HWND window) {
    RECT rect{};
    GetClientRect(window, &rect);
    return rect;
}

// Runs the window's queue as the program's loop does, without waiting.
void RunQueue(Window& window) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        // HandleKeys sees a message first, and one it takes is not dispatched again. WM_QUIT is
        // removed and dropped rather than ending the loop, so the queue is empty on return.
        if (message.message != WM_QUIT && !window.HandleKeys(message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

// The real window started on a sample installation, with scripted dialogs.
struct Session {
    explicit Session(const InstallSettings& settings = InstallSettings())
        : install(settings), window(dialogs, install.StartDir()) {}
    // The tests share one thread and so one queue. Draining it while the members still exist keeps
    // messages left by this window from reaching the window of the next test.
    ~Session() { RunQueue(window); }

    // The window is shown even when Form_Load returns false; the caller has to check the result.
    bool Start() {
        const bool started = window.Workflow().Form_Load();
        window.Show(SW_SHOWNORMAL);
        RunQueue(window);
        return started;
    }
    HWND Element(int id) const { return GetDlgItem(window.Handle(), id); }
    // BM_CLICK is sent, not posted, so the button's command has run when SendMessageW returns. The
    // queue is then drained for whatever the command posted.
    void Press(int id) {
        SendMessageW(Element(id), BM_CLICK, 0, 0);
        RunQueue(window);
    }
    // The answer must be queued before the press, because the dialog is asked for during the
    // click.
    void Open(const fs::path& file) {
        dialogs.openAnswers.push_back(file);
        Press(Window::kOpenB);
    }
    // The enabled buttons, the target label and the hint, as the player sees them.
    std::string Shown() const {
        // Each enabled button adds its name and a space, in the fixed order of the list, so the
        // start state begins "OpenB ExitB | Target:  | ". The two spaces after the colon are the
        // label's own and the separator's.
        std::string enabled;
        for (int id : {Window::kOpenB, Window::kMassageB, Window::kReportB, Window::kWriteB,
                       Window::kExitB}) {
            if (IsWindowEnabled(Element(id))) {
                enabled += std::string(NameOf(id)) + " ";
            }
        }
        return enabled + "| " + Narrow(TextOf(Element(Window::kTarget))) + " | " +
               Narrow(TextOf(Element(Window::kHintT)));
    }
    // Tab from the focused element round to it again.
    std::string TabOrder() const {
        // The order is a ring that starts at the focus, so the same tab order reads differently
        // when the focus moves. GetNextDlgTabItem passes over disabled elements, and the walk ends
        // when it comes back to the first.
        HWND first = GetFocus();
        std::string order = NameOf(GetDlgCtrlID(first));
        for (HWND next = GetNextDlgTabItem(window.Handle(), first, FALSE);
             next != nullptr && next != first;
             next = GetNextDlgTabItem(window.Handle(), next, FALSE)) {
            order += std::string(" ") + NameOf(GetDlgCtrlID(next));
        }
        return order;
    }
    std::string Focused() const { return NameOf(GetDlgCtrlID(GetFocus())); }

    // The order of these members matters: the window is built from the dialogs and the install's
    // start folder, so it is declared last and destroyed first.
    SampleInstall install;
    ScriptedDialogs dialogs;
    Window window;
};

// With 0 as the last position, rfind tries only the start of the text instead of searching all of
// it.
bool StartsWith(const std::string& text, const std::string& start) {
    return text.rfind(start, 0) == 0;
}

TEST(Win32MissionWindow, ShowsItsElementsInOrderWithTheirFonts) {
    Session session;
    ASSERT_TRUE(session.Start());
    const HWND window = session.window.Handle();
    EXPECT_EQ(TextOf(window), L"Form1");
    const std::vector<std::pair<int, std::wstring>> texts{
        {Window::kLabel1, L"Tarvik"},
        {Window::kLabel2, Widen("Version " TARVIK_VERSION)},
        {Window::kOpenB, L"Open Mission File"},
        {Window::kTarget, L"Target: "},
        {Window::kMassageB, L"Massage File"},
        {Window::kReportB, L"Generate Report"},
        {Window::kWriteB, L"Write"},
        {Window::kExitB, L"Exit"}};
    for (const auto& [id, text] : texts) {
        EXPECT_EQ(TextOf(session.Element(id)), text) << NameOf(id);
    }
    EXPECT_TRUE(StartsWith(session.Shown(), "OpenB ExitB | Target:  | Press Open to open"));
    EXPECT_TRUE(GetWindowLongW(session.Element(Window::kHintT), GWL_STYLE) & ES_READONLY);

    const LOGFONTW title = FontOf(session.Element(Window::kLabel1));
    EXPECT_EQ(std::wstring(title.lfFaceName), L"MS Sans Serif");
    // A negative lfHeight is the character height without internal leading. 24 points at 96 DPI
    // are 24 * 96 / 72 = 32 pixels, so -32.
    EXPECT_EQ(title.lfHeight, -MulDiv(24, GetDpiForWindow(window), 72));
    NONCLIENTMETRICSW metrics{};
    // The system call fails unless the size of the structure is set first.
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    for (int id : {Window::kOpenB, Window::kTarget, Window::kHintT, Window::kExitB}) {
        EXPECT_EQ(std::wstring(FontOf(session.Element(id)).lfFaceName),
                  metrics.lfMessageFont.lfFaceName)
            << NameOf(id);
    }

    // Top to bottom: every row, with an etched line between each two rows.
    std::vector<std::pair<LONG, std::string>> rows;
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        RECT rect;
        GetWindowRect(child, &rect);
        const int id = GetDlgCtrlID(child);
        // The low style bits mean different things for different window classes, so the id is
        // tested as well before a child counts as a line.
        if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ETCHEDHORZ &&
            id >= Window::kFirstLine) {
            rows.emplace_back(rect.top, "-");
        } else if (std::string(NameOf(id)) != "?") {
            rows.emplace_back(rect.top, NameOf(id));
        }
    }
    // GetWindow walks the children in Z order, which need not be their order on the screen, so the
    // rows are sorted by their top edge.
    std::sort(rows.begin(), rows.end());
    std::string order;
    for (const auto& row : rows) {
        order += row.second + " ";
    }
    EXPECT_EQ(order, "Label1 - OpenB - MassageB - ReportB - WriteB - HintT - ExitB ");

    // The version at the top right, the target label to the right of its button.
    RECT client = ClientRectOf(window);
    RECT version, open, target;
    GetWindowRect(session.Element(Window::kLabel2), &version);
    GetWindowRect(session.Element(Window::kOpenB), &open);
    GetWindowRect(session.Element(Window::kTarget), &target);
    // Only the version is converted from screen to client coordinates, since it is compared with
    // the client's edge. The other two are compared with each other and can stay in screen
    // coordinates. At 96 DPI the label ends at 389 + 120 = 509, past 520 - 20 = 500.
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&version), 2);
    EXPECT_GT(version.right, client.right - 20);
    EXPECT_GT(target.left, open.right);
    // The two overlap vertically, which is what puts them in one row.
    EXPECT_TRUE(target.top < open.bottom && target.bottom > open.top);
}

TEST(Win32MissionWindow, WalksFromStartToWrittenWithTheFocusAndTabOrder) {
    Session session;
    const auto original = TwoFlightCampaign();
    const fs::path file = session.install.WriteCampaign(original);
    ASSERT_TRUE(session.Start());
    EXPECT_EQ(session.Focused(), "ExitB");
    EXPECT_EQ(session.TabOrder(), "ExitB OpenB HintT");

    session.Open(file);
    EXPECT_EQ(session.Shown(),
              "MassageB ReportB ExitB | " + DisplayName(file) +
                  " | File opened.  Press Massage to alter mission types and altitudes.  You "
                  "can also press Generate Report to get a report of mission paramaters before "
                  "massaging");
    EXPECT_EQ(session.Focused(), "MassageB");
    EXPECT_EQ(session.TabOrder(), "MassageB ReportB HintT ExitB");

    const fs::path report = session.install.Root() / "before.txt";
    session.dialogs.reportAnswers.push_back(report);
    session.Press(Window::kReportB);
    EXPECT_TRUE(fs::exists(report));

    session.Press(Window::kMassageB);
    EXPECT_TRUE(StartsWith(session.Shown(), "ReportB WriteB ExitB | " + DisplayName(file) +
                                                " | Data massage complete."));
    EXPECT_EQ(session.Focused(), "WriteB");
    // Tab goes from WriteB to ReportB although ReportB stands higher in the window: the tab order
    // is not the order of the rows.
    EXPECT_EQ(session.TabOrder(), "WriteB ReportB HintT ExitB");
    // Massaging leaves the mission file alone; until Write is pressed it keeps its bytes.
    EXPECT_EQ(ReadBytes(file), original);

    session.Press(Window::kWriteB);
    EXPECT_TRUE(
        StartsWith(session.Shown(), "ReportB ExitB | " + DisplayName(file) + " | Write complete."));
    EXPECT_EQ(session.Focused(), "ExitB");
    EXPECT_EQ(session.TabOrder(), "ExitB ReportB HintT");
    EXPECT_EQ(ReadBytes(BackupPathFor(file)), original);
    EXPECT_EQ(session.dialogs.messages, std::vector<std::string>());
    // No exit status is set while the window is still open.
    EXPECT_EQ(session.window.ExitStatus(), std::nullopt);
}

TEST(Win32MissionWindow, FailingOpenKeepsTheStartState) {
    Session session;
    const fs::path file = session.install.WriteCampaign(TwoFlightCampaign());
    // Without its companion file the campaign cannot be opened, and the single message has to name
    // the absent file.
    fs::remove(CompanionFilePath(file));
    ASSERT_TRUE(session.Start());
    const std::string start = session.Shown();
    session.Open(file);
    ASSERT_EQ(session.dialogs.messages.size(), 1u);
    EXPECT_NE(session.dialogs.messages[0].find("campgn01.dat"), std::string::npos);
    EXPECT_EQ(session.Shown(), start);
}

TEST(Win32MissionWindow, CancelledReportDialogWritesNothing) {
    Session session;
    const fs::path file = session.install.WriteCampaign(TwoFlightCampaign());
    ASSERT_TRUE(session.Start());
    session.Open(file);
    const std::string opened = session.Shown();
    const auto entries = FolderEntries(session.install.StartDir());
    // An empty path is how a dialog reports that it was cancelled.
    session.dialogs.reportAnswers.push_back(fs::path());
    session.Press(Window::kReportB);
    EXPECT_EQ(session.dialogs.reportProposals, std::vector<std::string>{"MissionReport.txt"});
    EXPECT_EQ(FolderEntries(session.install.StartDir()), entries);
    EXPECT_EQ(session.Shown(), opened);
    EXPECT_EQ(session.dialogs.messages, std::vector<std::string>());
}

TEST(Win32MissionWindow, DroppedPlayerFlightKeepsWriteDisabled) {
    InstallSettings settings;
    // The odds must be set before the Session is built, as its constructor passes them on to the
    // installation.
    settings.dropOdds = 1.0;
    Session session(settings);
    const auto original = PlayerEscortCampaign();
    const fs::path file = session.install.WriteCampaign(original);
    ASSERT_TRUE(session.Start());
    session.Open(file);
    session.Press(Window::kMassageB);
    EXPECT_TRUE(StartsWith(session.Shown(),
                           "ReportB ExitB | " + DisplayName(file) + " | Data massage failed"));
    EXPECT_EQ(session.Focused(), "ExitB");
    // The button is pressed although it is disabled, to show that the file still keeps its bytes.
    session.Press(Window::kWriteB);
    EXPECT_EQ(ReadBytes(file), original);
}

TEST(Win32MissionWindow, EnterAndSpacePressTheFocusedButton) {
    Session session;
    const fs::path file = session.install.WriteCampaign(TwoFlightCampaign());
    ASSERT_TRUE(session.Start());
    session.dialogs.openAnswers.push_back(file);
    SetFocus(session.Element(Window::kOpenB));
    // Keys are posted rather than sent, so that they pass through RunQueue and HandleKeys; a sent
    // message would go straight to the button's window procedure.
    PostMessageW(GetFocus(), WM_KEYDOWN, VK_RETURN, 0);
    RunQueue(session.window);
    EXPECT_EQ(session.Focused(), "MassageB");
    PostMessageW(GetFocus(), WM_KEYDOWN, VK_SPACE, 0);
    // A button is clicked when Space is released, so the key needs its up message too.
    PostMessageW(GetFocus(), WM_KEYUP, VK_SPACE, 0);
    RunQueue(session.window);
    EXPECT_EQ(session.Focused(), "WriteB");
    EXPECT_EQ(session.dialogs.unexpected, 0);
}

TEST(Win32MissionWindow, ClosingTheWindowIsTheExitCommand) {
    // The 0 is no command; it selects the pass that presses the Exit button. Each pass has its own
    // Session, since a closed window cannot be used again.
    for (const UINT command : {UINT{SC_CLOSE}, UINT{0}}) {
        Session session;
        ASSERT_TRUE(session.Start());
        // The handle is kept from before the closing, so that IsWindow can be asked about it
        // afterwards.
        const HWND window = session.window.Handle();
        if (command == SC_CLOSE) {
            SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);  // Alt+F4, the close box
        } else {
            session.Press(Window::kExitB);
        }
        EXPECT_FALSE(IsWindow(window));
        EXPECT_EQ(session.window.ExitStatus(), 0);
    }
}

TEST(Win32MissionWindow, LongPathIsElidedWithTheWholePathAsTooltip) {
    Session session;
    ASSERT_TRUE(session.Start());
    const std::wstring path =
        L"C:\\Program Files (x86)\\Some Publisher\\First War Flight Simulator "
        L"Collection\\campaign\\campgn01.mis";
    session.window.SetTarget(Narrow(path));
    const HWND target = session.Element(Window::kTarget);
    // The ellipsis is applied only when the text is drawn, so the window text is still the whole
    // path.
    EXPECT_EQ(TextOf(target), path);
    EXPECT_TRUE(GetWindowLongW(target, GWL_STYLE) & SS_PATHELLIPSIS);

    std::wstring tip(1024, L'\0');
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = session.window.Handle();
    // The tooltip control finds a tool by its owner window and id together, and here the id is the
    // label's own handle.
    tool.uId = reinterpret_cast<UINT_PTR>(target);
    tool.lpszText = tip.data();
    SendMessageW(session.window.TargetTooltip(), TTM_GETTEXTW, tip.size(),
                 reinterpret_cast<LPARAM>(&tool));
    // The buffer keeps its 1024 characters, so c_str() is used to stop at the closing null.
    EXPECT_EQ(std::wstring(tip.c_str()), path);
}

TEST(Win32MissionWindow, LayoutFollowsTheWindowsDpi) {
    Session session;
    ASSERT_TRUE(session.Start());
    const HWND window = session.window.Handle();
    const RECT before = ClientRectOf(window);
    const UINT dpi = GetDpiForWindow(window);
    EXPECT_EQ(before.right, LayoutAt(static_cast<int>(dpi)).clientWidth);
    EXPECT_EQ(before.bottom, LayoutAt(static_cast<int>(dpi)).clientHeight);

    // Moved to a monitor of half as many dots again (the whole window still fits the screen).
    const int larger = static_cast<int>(dpi * 3 / 2);
    // The suggested rectangle is only one pixel wide and high, so the checks below pass only if
    // the window takes its size from the layout.
    RECT suggested{0, 0, 1, 1};
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(larger, larger),
                 reinterpret_cast<LPARAM>(&suggested));
    const RECT after = ClientRectOf(window);
    EXPECT_EQ(after.right, LayoutAt(larger).clientWidth);
    EXPECT_EQ(after.bottom, LayoutAt(larger).clientHeight);
    // The integer division drops a half, so one pixel of difference is allowed. At 96 DPI, 520
    // becomes 780 exactly.
    EXPECT_NEAR(after.right, before.right * 3 / 2, 1);
    EXPECT_EQ(FontOf(session.Element(Window::kLabel1)).lfHeight, -MulDiv(24, larger, 72));
}

TEST(Win32MissionWindow, NonAsciiPathsShowAsTheyAre) {
    Session session;
    // The folder name is a wide literal with escapes, so it does not depend on the encoding of the
    // source. The path must reach both the label and the workflow unchanged.
    const fs::path file = WriteSampleCampaign(
        session.install.Root() / fs::path(L"Kampagne \u0141\u00f3d\u017a \u98db\u884c"),
        TwoFlightCampaign());
    ASSERT_TRUE(session.Start());
    session.Open(file);
    EXPECT_EQ(TextOf(session.Element(Window::kTarget)), file.wstring());
    EXPECT_EQ(session.window.Workflow().MissionFile(), file);
}

}  // namespace
}  // namespace tarvik::test

// InitGoogleTest takes its own flags out of the arguments and has to run before the tests. The
// returned value is nonzero if a test failed, which is how the caller learns of it.
int wmain(int argc, wchar_t** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
