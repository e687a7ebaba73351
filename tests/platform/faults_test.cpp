// Fault injection: every operation fails on demand with the chosen result
// and does nothing else; faults by call number; the call counters.
#include "fixture.h"

using namespace platform_test;

namespace {

// Brings results of different types (handles, pointers, BOOL, HRESULT, counts) to one integer
// type, so a single table can hold and compare them. A negative HRESULT is sign-extended here just
// as it is when stored in the table, so the two sides still match.
template <typename T>
intptr_t as_number(T value) {
  // The choice has to be made at compile time: static_cast won't turn a pointer into an integer,
  // and reinterpret_cast won't convert between integers of different types, so a plain if would
  // not compile.
  if constexpr (std::is_pointer_v<T>) {
    return reinterpret_cast<intptr_t>(value);
  } else {
    return static_cast<intptr_t>(value);
  }
}

// A valid callback for EnumDisplayModes that asks for the enumeration to go on, so the failure in
// that case comes from the injected fault and not from a missing argument.
HRESULT WINAPI any_mode(LPDDSURFACEDESC, LPVOID) { return DDENUMRET_OK; }

}  // namespace

using Faults = Platform;

// Builds real windows, surfaces, memory and bitmaps, then makes each operation fail once on them.
// The cases share these objects, so an operation that did its work despite the fault would show up
// in the state checks after the loop.
TEST_F(Faults, EveryOperationFailsWithTheChosenResultAndDoesNothingElse) {
  const HWND hidden = open("hidden");
  const HWND b = open_shown("b");
  const HWND a = open_shown("a");
  const Display d = make_display(a, 4, 4);
  // The first expose is pumped away and the second is left pending, so the message cases have a
  // WM_PAINT they could wrongly fetch, paint or validate.
  sim_expose(a, SIM_NOW);
  pump();
  sim_expose(a, SIM_NOW);
  MSG queued;
  // PM_NOREMOVE only looks: the message must still be queued when the cases run and at the end of
  // the test.
  ASSERT_TRUE(PeekMessageA(&queued, nullptr, 0, 0, PM_NOREMOVE));  // a's WM_PAINT
  // Drops the lines recorded during set-up, so that the later comparison with an empty list covers
  // the cases alone.
  seen();

  const HRESULT failed = DDERR_GENERIC;
  // Output variables start at zero or null and are inspected after the loop; a value that changed
  // means a failed call wrote through its pointer.
  RECT r{};
  POINT pt{};
  PAINTSTRUCT ps{};
  MSG msg{};
  // A key press that would have visible effects if handled: translating it would queue a character
  // message, and dispatching it would reach the window procedure of a.
  const MSG key{a, WM_KEYDOWN, 'A', 1, 0, {0, 0}};
  DDSURFACEDESC desc{};
  desc.dwSize = sizeof desc;
  DDSURFACEDESC offscreen = offscreen_desc(4, 4);
  DDPIXELFORMAT format{};
  format.dwSize = sizeof format;
  IDirectDraw* dd_out = nullptr;
  IDirectDrawSurface* surface_out = nullptr;
  IDirectDrawClipper* clipper_out = nullptr;
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "another";
  WNDCLASSEXW wide{};
  wide.cbSize = sizeof wide;
  wide.lpfnWndProc = DefWindowProcW;
  wide.lpszClassName = L"another wide";
  RECT to = client_on_screen(a);
  LARGE_INTEGER count{}, frequency{};
  // Starts at -1 because zero could pass for a reading, while neither a counter nor a frequency
  // would plausibly come out as -1.
  count.QuadPart = frequency.QuadPart = -1;
  // Allocated before any fault is armed. It serves all the Global cases and the clipboard case,
  // and should be the one live block afterwards.
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 8);
  ASSERT_NE(block, nullptr);
  // Kept in its own variable because the DeleteObject case tries to delete it. With the mask
  // bitmap made on the next line and the icon, it brings the object count to three.
  const HBITMAP colour = CreateBitmap(2, 2, 1, 32, nullptr);
  ICONINFO info{TRUE, 0, 0, CreateBitmap(2, 2, 1, 1, nullptr), colour};
  const HICON icon = CreateIconIndirect(&info);
  ASSERT_NE(icon, nullptr);

  // The modules and the three entry points are looked up before the loop, since the table also
  // makes LoadLibraryA and GetProcAddress fail.
  HMODULE user32 = LoadLibraryA("user32.dll");
  HMODULE shcore = LoadLibraryA("shcore.dll");
  // Each awareness call as its own type, through the one every other converts to.
  auto call_in = [](HMODULE module, const char* name) {
    return reinterpret_cast<void (*)()>(GetProcAddress(module, name));
  };
  const auto set_context = reinterpret_cast<BOOL(WINAPI*)(HANDLE)>(
      call_in(user32, "SetProcessDpiAwarenessContext"));
  const auto set_awareness =
      reinterpret_cast<HRESULT(WINAPI*)(int)>(call_in(shcore, "SetProcessDpiAwareness"));
  const auto set_aware =
      reinterpret_cast<BOOL(WINAPI*)(void)>(call_in(user32, "SetProcessDPIAware"));

  // One row per operation: its exact name, the result to inject, and a call that reports what came
  // back. Results such as 7, 42, 77 and 99 are unlike what a working call would give, so a match
  // shows that the injected value was passed through. The lambdas capture locals by reference and
  // must run within this test.
  struct Case {
    const char* operation;
    intptr_t result;
    std::function<intptr_t()> call;
  } cases[] = {
      {"GetModuleHandleA", 0, [] { return as_number(GetModuleHandleA(nullptr)); }},
      {"LoadLibraryA", 0, [] { return as_number(LoadLibraryA("user32.dll")); }},
      {"GetProcAddress", 0,
       [&] { return as_number(GetProcAddress(user32, "SetProcessDPIAware")); }},
      {"SetProcessDpiAwarenessContext", 0,
       [&] { return as_number(set_context(reinterpret_cast<HANDLE>(intptr_t{-4}))); }},
      {"SetProcessDpiAwareness", failed, [&] { return as_number(set_awareness(2)); }},
      {"SetProcessDPIAware", 0, [&] { return as_number(set_aware()); }},
      {"LoadCursorA", 0, [] { return as_number(LoadCursorA(nullptr, IDC_ARROW)); }},
      {"RegisterClassExA", 0, [&] { return as_number(RegisterClassExA(&wc)); }},
      {"RegisterClassExW", 0, [&] { return as_number(RegisterClassExW(&wide)); }},
      {"CreateWindowExA", 0,
       [] {
         // Were this window created, the count of three after the loop would be exceeded.
         return as_number(CreateWindowExA(0, "recording", "c", WS_POPUP, 0, 0, 9, 9, nullptr,
                                          nullptr, nullptr, nullptr));
       }},
      {"DestroyWindow", 0, [&] { return as_number(DestroyWindow(a)); }},
      {"ShowWindow", 7, [&] { return as_number(ShowWindow(hidden, SW_SHOW)); }},
      {"UpdateWindow", 0, [&] { return as_number(UpdateWindow(a)); }},
      {"SetFocus", 0, [&] { return as_number(SetFocus(b)); }},
      {"SetActiveWindow", 0, [&] { return as_number(SetActiveWindow(b)); }},
      {"SetForegroundWindow", 0, [&] { return as_number(SetForegroundWindow(b)); }},
      {"GetSystemMetrics", 7, [] { return as_number(GetSystemMetrics(SM_CXSCREEN)); }},
      {"ShowCursor", 42, [] { return as_number(ShowCursor(FALSE)); }},
      {"SetCursor", 0, [] { return as_number(SetCursor(nullptr)); }},
      {"TrackMouseEvent", 0,
       [&] {
         TRACKMOUSEEVENT track = {sizeof track, TME_LEAVE, a, 0};
         return as_number(TrackMouseEvent(&track));
       }},
      {"PeekMessageA", 0, [&] { return as_number(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)); }},
      {"PeekMessageW", 0, [&] { return as_number(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)); }},
      {"TranslateMessage", 0, [&] { return as_number(TranslateMessage(&key)); }},
      {"DispatchMessageA", 77, [&] { return as_number(DispatchMessageA(&key)); }},
      {"DispatchMessageW", 77, [&] { return as_number(DispatchMessageW(&key)); }},
      {"WaitMessage", 0, [] { return as_number(WaitMessage()); }},
      {"DefWindowProcA", 77, [&] { return as_number(DefWindowProcA(a, WM_CLOSE, 0, 0)); }},
      {"DefWindowProcW", 77, [&] { return as_number(DefWindowProcW(a, WM_CLOSE, 0, 0)); }},
      {"BeginPaint", 0, [&] { return as_number(BeginPaint(a, &ps)); }},
      {"EndPaint", 0, [&] { return as_number(EndPaint(a, &ps)); }},
      {"GetClientRect", 0, [&] { return as_number(GetClientRect(a, &r)); }},
      {"ClientToScreen", 0, [&] { return as_number(ClientToScreen(a, &pt)); }},
      {"OffsetRect", 0, [&] { return as_number(OffsetRect(&r, 1, 1)); }},
      {"SetRect", 0, [&] { return as_number(SetRect(&r, 1, 2, 3, 4)); }},
      {"AdjustWindowRectEx", 0,
       [&] { return as_number(AdjustWindowRectEx(&r, WS_OVERLAPPEDWINDOW, FALSE, 0)); }},
      {"SetWindowTextA", 0, [&] { return as_number(SetWindowTextA(a, "failed")); }},
      {"GetDC", 0, [&] { return as_number(GetDC(a)); }},
      {"ReleaseDC", 0, [&] { return as_number(ReleaseDC(a, reinterpret_cast<HDC>(a))); }},
      {"GetDeviceCaps", 0,
       [&] { return as_number(GetDeviceCaps(reinterpret_cast<HDC>(a), LOGPIXELSX)); }},
      {"QueryPerformanceCounter", 0, [&] { return as_number(QueryPerformanceCounter(&count)); }},
      {"QueryPerformanceFrequency", 0,
       [&] { return as_number(QueryPerformanceFrequency(&frequency)); }},
      {"Sleep", 0,
       [] {
         // Sleep returns nothing, so the case measures elapsed ticks instead. The fault on
         // QueryPerformanceCounter was used up by its own row, so both readings here are real; a
         // sleep that took effect would make the difference nonzero.
         LARGE_INTEGER before{}, after{};
         QueryPerformanceCounter(&before);
         Sleep(1000);
         QueryPerformanceCounter(&after);
         return as_number(after.QuadPart - before.QuadPart);  // the clock did not move
       }},
      {"ChangeDisplaySettingsA", -1, [] { return as_number(ChangeDisplaySettingsA(nullptr, 0)); }},
      {"SetConsoleCtrlHandler", 0,
       [] { return as_number(SetConsoleCtrlHandler([](DWORD) -> BOOL { return TRUE; }, TRUE)); }},
      {"DirectDrawCreate", failed,
       [&] { return as_number(DirectDrawCreate(nullptr, &dd_out, nullptr)); }},
      {"IDirectDraw::SetCooperativeLevel", failed,
       [&] { return as_number(d.dd->SetCooperativeLevel(a, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN)); }},
      {"IDirectDraw::EnumDisplayModes", failed,
       [&] { return as_number(d.dd->EnumDisplayModes(0, nullptr, nullptr, any_mode)); }},
      {"IDirectDraw::SetDisplayMode", failed,
       [&] { return as_number(d.dd->SetDisplayMode(640, 480, 32)); }},
      {"IDirectDraw::CreateSurface", failed,
       [&] { return as_number(d.dd->CreateSurface(&offscreen, &surface_out, nullptr)); }},
      {"IDirectDraw::CreateClipper", failed,
       [&] { return as_number(d.dd->CreateClipper(0, &clipper_out, nullptr)); }},
      {"IDirectDraw::Release", 99, [&] { return as_number(d.dd->Release()); }},
      {"IDirectDraw::WaitForVerticalBlank", failed,
       [&] { return as_number(d.dd->WaitForVerticalBlank(DDWAITVB_BLOCKBEGIN, nullptr)); }},
      {"IDirectDrawSurface::SetClipper", failed,
       [&] { return as_number(d.primary->SetClipper(nullptr)); }},
      {"IDirectDrawSurface::GetPixelFormat", failed,
       [&] { return as_number(d.back->GetPixelFormat(&format)); }},
      {"IDirectDrawSurface::IsLost", failed, [&] { return as_number(d.back->IsLost()); }},
      {"IDirectDrawSurface::Restore", failed, [&] { return as_number(d.back->Restore()); }},
      {"IDirectDrawSurface::Lock", failed,
       [&] { return as_number(d.back->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr)); }},
      {"IDirectDrawSurface::Unlock", failed, [&] { return as_number(d.back->Unlock(nullptr)); }},
      {"IDirectDrawSurface::Blt", failed,
       [&] { return as_number(d.primary->Blt(&to, d.back, nullptr, DDBLT_WAIT, nullptr)); }},
      {"IDirectDrawSurface::Release", 99, [&] { return as_number(d.back->Release()); }},
      {"IDirectDrawClipper::SetHWnd", failed, [&] { return as_number(d.clipper->SetHWnd(0, b)); }},
      {"IDirectDrawClipper::Release", 99, [&] { return as_number(d.clipper->Release()); }},
      {"GetWindowRect", 0, [&] { return as_number(GetWindowRect(a, &r)); }},
      {"SetWindowPos", 0,
       [&] {
         // Only the position is asked to change; the left edge of 7 is what the check after the
         // loop looks for.
         return as_number(
             SetWindowPos(a, nullptr, 7, 8, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE));
       }},
      {"GlobalAlloc", 0, [] { return as_number(GlobalAlloc(GMEM_MOVEABLE, 8)); }},
      {"GlobalLock", 0, [&] { return as_number(GlobalLock(block)); }},
      {"GlobalUnlock", 0, [&] { return as_number(GlobalUnlock(block)); }},
      {"GlobalSize", 0, [&] { return as_number(GlobalSize(block)); }},
      {"GlobalFree", 77, [&] { return as_number(GlobalFree(block)); }},
      {"OpenClipboard", 0, [&] { return as_number(OpenClipboard(a)); }},
      {"CloseClipboard", 0, [] { return as_number(CloseClipboard()); }},
      {"EmptyClipboard", 0, [] { return as_number(EmptyClipboard()); }},
      {"SetClipboardData", 0, [&] { return as_number(SetClipboardData(CF_UNICODETEXT, block)); }},
      {"GetClipboardData", 0, [] { return as_number(GetClipboardData(CF_UNICODETEXT)); }},
      {"DragAcceptFiles", 0,
       [&] {
         DragAcceptFiles(b, TRUE);
         return intptr_t{0};  // no result: the window accepts no files (below)
       }},
      {"DragQueryFileW", 0, [] { return as_number(DragQueryFileW(nullptr, 0, nullptr, 0)); }},
      {"DragFinish", 0,
       [] {
         DragFinish(nullptr);
         return intptr_t{0};
       }},
      {"CreateBitmap", 0, [] { return as_number(CreateBitmap(2, 2, 1, 32, nullptr)); }},
      {"DeleteObject", 0, [&] { return as_number(DeleteObject(colour)); }},
      {"CreateIconIndirect", 0, [&] { return as_number(CreateIconIndirect(&info)); }},
      {"DestroyIcon", 0, [&] { return as_number(DestroyIcon(icon)); }},
      {"SendMessageA", 77, [&] { return as_number(SendMessageA(a, WM_CLOSE, 0, 0)); }},
  };
  // The table is every operation sim names, in its order.
  std::vector<std::string> named, tabled;
  // The list of names ends at the first null. Comparing it with the table, order included, makes
  // this test fail when an operation is added to sim without a row here.
  for (size_t i = 0; sim_operation(i) != nullptr; i++) named.push_back(sim_operation(i));
  for (const Case& c : cases) tabled.push_back(c.operation);
  EXPECT_EQ(tabled, named);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operation);
    // Set-up has already called some operations, GlobalAlloc for one, so the check is on the
    // increase and not on the total.
    const uint64_t calls = sim_calls_of(c.operation);
    // The number counts from this moment: 1 means the next call, however many came before.
    sim_fail(c.operation, 1, c.result);
    EXPECT_EQ(c.call(), c.result);
    // A call that fails is still counted, and exactly once.
    EXPECT_EQ(sim_calls_of(c.operation), calls + 1);
  }
  // Nothing else happened: no message, no new window, nothing written,
  // nothing released, nothing drawn.
  EXPECT_EQ(seen(), Lines{});
  // All three awareness calls failed, so the process has no awareness set.
  EXPECT_EQ(sim_dpi_awareness(), nullptr);
  // The three are hidden, b and a.
  EXPECT_EQ(sim_windows(nullptr, 0), 3u);
  EXPECT_FALSE(window_info(hidden).visible);
  // A ShowCursor(FALSE) that worked would have left -1.
  EXPECT_EQ(sim_cursor_count(), 0);
  // OffsetRect would have made this 1 and SetRect 3.
  EXPECT_EQ(r.right, 0);
  EXPECT_EQ(pt.x, 0);
  EXPECT_STREQ(window_info(a).title, "a");
  EXPECT_NE(window_info(a).rect.left, 7);  // not moved
  EXPECT_EQ(sim_memory_blocks(), 1u);      // the block only, not freed
  EXPECT_EQ(sim_gdi_objects(), 3u);        // two bitmaps and the icon, none made or let go
  EXPECT_TRUE(window_info(a).visible);     // not closed by the message
  EXPECT_EQ(sim_clipboard(nullptr, 0), -1);
  // Each fault is spent after one call, so this second OpenClipboard really opens it.
  EXPECT_EQ(OpenClipboard(a), TRUE);  // not opened by the failed call
  const char* dropped[] = {"/tmp/x"};
  sim_drop(b, dropped, 1, SIM_NOW);
  EXPECT_EQ(sim_drops(), 0u);  // b did not come to accept files
  EXPECT_EQ(count.QuadPart, -1);
  EXPECT_EQ(frequency.QuadPart, -1);
  EXPECT_EQ(ps.hdc, nullptr);
  // Still null although a WM_PAINT was waiting for both PeekMessage cases.
  EXPECT_EQ(msg.hwnd, nullptr);
  EXPECT_EQ(desc.lpSurface, nullptr);
  EXPECT_EQ(format.dwFlags, 0u);
  EXPECT_EQ(dd_out, nullptr);
  EXPECT_EQ(surface_out, nullptr);
  EXPECT_EQ(clipper_out, nullptr);
  // Starting at -1 tells a width of 0 that was reported, meaning nothing drawn, from a variable
  // that was never written.
  int drawn_width = -1;
  sim_window_rgb(a, nullptr, 0, &drawn_width, nullptr);
  EXPECT_EQ(drawn_width, 0);
  // Succeeds only because the failed call did not register the name: a class registered twice
  // gives 0.
  EXPECT_NE(RegisterClassExA(&wc), 0);
  EXPECT_EQ(sim_current_mode().width, 640u);
  // One reference is left after this release. Had the failed SetClipper(nullptr) or the failed
  // Release dropped one, the answer would be lower.
  EXPECT_EQ(d.clipper->Release(), 1u);
  // The surfaces go before the DirectDraw object, because releasing that object takes its surfaces
  // with it.
  EXPECT_EQ(d.back->Release(), 0u);
  EXPECT_EQ(d.primary->Release(), 0u);
  EXPECT_EQ(d.dd->Release(), 0u);
  // The paint request from set-up is still first in the queue. A character message posted by
  // TranslateMessage would have come out ahead of it, as WM_PAINT is delivered last.
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_PAINT);
}

TEST_F(Faults, TheNthCallOfAnOperationAndTheKthCallOfAnyFail) {
  // Counts calls of this operation only. The ShowCursor in between does not count, so the third
  // GetSystemMetrics gives 7 and the fourth is normal again.
  sim_fail("GetSystemMetrics", 3, 7);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 640);
  EXPECT_EQ(ShowCursor(FALSE), -1);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 480);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 7);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 480);
  const uint64_t calls = sim_call_count();
  // Counts calls of any operation from here: GetSystemMetrics is the first and works, ShowCursor
  // is the second and returns 9.
  sim_fail_call(2, 9);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 640);
  EXPECT_EQ(ShowCursor(TRUE), 9);
  // The display count stood at -1, and the failed call did not raise it, so this call brings it to
  // 0; otherwise it would be 1.
  EXPECT_EQ(ShowCursor(TRUE), 0);
  // The failed call is included, while the sim_ functions themselves add nothing.
  EXPECT_EQ(sim_call_count(), calls + 3);
  EXPECT_EQ(sim_calls_of("ShowCursor"), 3u);
  // Four calls before the second fault was armed and one after it.
  EXPECT_EQ(sim_calls_of("GetSystemMetrics"), 5u);
}

// Recording covers calls made by the fixture and by window procedures as well as those written in
// the test, in the order they happen.
TEST_F(Faults, RecordingNamesEachCallUntilTheReset) {
  GetSystemMetrics(SM_CXSCREEN);  // before recording: not kept
  sim_record_calls(1);
  ShowCursor(FALSE);
  const HWND w = open("w");
  DestroyWindow(w);
  // Stops recording but keeps the list, which is read below.
  sim_record_calls(0);
  ShowCursor(TRUE);  // after: not kept
  // The fixture's open takes the instance; the recording procedure answers
  // WM_CREATE and WM_DESTROY through DefWindowProcA.
  const std::vector<std::string> want = {"ShowCursor",     "GetModuleHandleA", "CreateWindowExA",
                                         "DefWindowProcA", "DestroyWindow",    "DefWindowProcA"};
  std::vector<std::string> kept;
  // Recorded calls are numbered from 1, and null marks the end; 0 is not a valid number and gives
  // null too.
  for (uint64_t n = 1; sim_recorded_call(n) != nullptr; n++) kept.push_back(sim_recorded_call(n));
  EXPECT_EQ(kept, want);
  EXPECT_EQ(sim_recorded_call(0), nullptr);
  sim_reset();
  EXPECT_EQ(sim_recorded_call(1), nullptr);
}

TEST_F(Faults, TheCensusCountsWhatIsLive) {
  // Puts the counts in a vector, in the order windows, DirectDraw objects, surfaces, clippers,
  // exclusive level, so that one comparison checks and prints them all.
  const auto census = [] {
    const sim_census c = sim_take_census();
    return std::vector<size_t>{c.windows, c.objects, c.surfaces, c.clippers,
                               static_cast<size_t>(c.exclusive)};
  };
  EXPECT_EQ(census(), (std::vector<size_t>{0, 0, 0, 0, 0}));
  const HWND window = open_shown("w");
  const Display windowed = make_display(window, 4, 4);
  const HWND popup = open_fullscreen_popup("p");
  const Display full = make_display(popup, 4, 4, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN);
  // Each display has a primary and a back surface and one clipper, hence four surfaces and two
  // clippers; only the popup's display is exclusive.
  EXPECT_EQ(census(), (std::vector<size_t>{2, 2, 4, 2, 1}));
  full.back->Release();
  EXPECT_EQ(census(), (std::vector<size_t>{2, 2, 3, 2, 1}));
  full.dd->Release();  // takes its surfaces and clipper, and the exclusive level
  // The back surface was already gone, so only the primary is left to go with the object: surfaces
  // fall from 3 to 2.
  EXPECT_EQ(census(), (std::vector<size_t>{2, 1, 2, 1, 0}));
  DestroyWindow(popup);
  // Destroying the window changes the window count alone; its display was released beforehand.
  EXPECT_EQ(census(), (std::vector<size_t>{1, 1, 2, 1, 0}));
  windowed.dd->Release();
  // One release clears both surfaces and the clipper without releasing them singly; the window w
  // stays.
  EXPECT_EQ(census(), (std::vector<size_t>{1, 0, 0, 0, 0}));
}

using FaultsDeathTest = Platform;

// A misspelt name has to end the test at once, or a fault that can never fire would go unnoticed.
// EXPECT_DEATH runs the statement in a child process and matches its error output, and GoogleTest
// runs suites whose names end in DeathTest first.
TEST_F(FaultsDeathTest, AnOperationNameThatIsNoOperationEndsTheTest) {
  // Names must be complete: the operation is CreateWindowExA, and a partial match is not accepted.
  EXPECT_DEATH(sim_fail("CreateWindow", 1, 0), "no platform operation is called `CreateWindow'");
  // Reading a counter checks the name just as arming a fault does, instead of answering 0.
  EXPECT_DEATH(sim_calls_of("IDirectDrawSurface::Flip"), "no platform operation is called");
  // Methods need their interface in front, as in IDirectDrawSurface::Lock.
  EXPECT_DEATH(sim_fail("Lock", 1, 0), "no platform operation is called `Lock'");
}
