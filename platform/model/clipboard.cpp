// Global memory blocks and the clipboard's text.
#include "model/clipboard.h"

#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "host.h"
#include "model/calls.h"
#include "model/handles.h"
#include "model/window.h"
#include "utf8.h"

namespace model {
namespace {

struct Block {
  std::vector<uint8_t> bytes;
  int locks = 0;
};

struct Clipboard {
  Table<HGLOBAL, Block> blocks;
  bool open = false;
  HWND opener = nullptr;  // the window that opened it; null: none, to read
  HWND owner = nullptr;   // the window that emptied it last
  std::u16string text;    // CF_UNICODETEXT without its NUL; what the host has when it has one
  bool has_text = false;
  HGLOBAL given = nullptr;  // the block GetClipboardData gave, the clipboard's own
};

// Allocated once and never destroyed, as every table of the model.
Clipboard& clipboard() {
  static Clipboard* state = new Clipboard;
  return *state;
}

// The text another program put on the host's clipboard comes in as it opens.
void take_host_text() {
  if (host.clipboard == nullptr) return;
  const char* text = host.clipboard();
  Clipboard& c = clipboard();
  c.has_text = text != nullptr;
  c.text = text != nullptr ? utf8::utf16_of(text) : std::u16string();
}

// The block's units up to its first NUL (or its end).
std::u16string text_of(const Block& b) {
  std::u16string units(b.bytes.size() / 2, u'\0');
  std::copy(b.bytes.begin(), b.bytes.begin() + units.size() * 2,
            reinterpret_cast<uint8_t*>(units.data()));
  units.resize(std::min(units.find(u'\0'), units.size()));
  return units;
}

void drop_given() {
  Clipboard& c = clipboard();
  if (c.given != nullptr) c.blocks.records.erase(std::exchange(c.given, nullptr));
}

}  // namespace

void put_clipboard_text(const char* utf8) {
  Clipboard& c = clipboard();
  c.has_text = utf8 != nullptr;
  c.text = utf8 != nullptr ? utf8::utf16_of(utf8) : std::u16string();
  if (host.set_clipboard != nullptr) host.set_clipboard(utf8 != nullptr ? utf8 : "");
}

std::string clipboard_text(bool* has_text) {
  *has_text = clipboard().has_text;
  return utf8::from_utf16(clipboard().text);
}

size_t block_count() { return clipboard().blocks.records.size(); }

void clipboard_window_gone(HWND window) {
  Clipboard& c = clipboard();
  if (c.open && c.opener == window) c.open = false;
  if (c.owner == window) c.owner = nullptr;
}

void forget_clipboard() { clipboard() = Clipboard{}; }

}  // namespace model

using namespace model;

HGLOBAL WINAPI GlobalAlloc(UINT flags, SIZE_T bytes) {
  if (const auto fault = enter(Op::GlobalAlloc)) return as_result<HGLOBAL>(*fault);
  // Only movable blocks, of a size there is memory for.
  if (flags != GMEM_MOVEABLE || bytes == 0) return nullptr;
  try {
    return clipboard().blocks.add(Kind::memory, Block{std::vector<uint8_t>(bytes), 0});
  } catch (const std::bad_alloc&) {
    return nullptr;
  } catch (const std::length_error&) {
    return nullptr;
  }
}

LPVOID WINAPI GlobalLock(HGLOBAL memory) {
  if (const auto fault = enter(Op::GlobalLock)) return as_result<LPVOID>(*fault);
  Block* b = clipboard().blocks.find(memory);
  if (b == nullptr) return nullptr;
  b->locks++;
  return b->bytes.data();
}

BOOL WINAPI GlobalUnlock(HGLOBAL memory) {
  if (const auto fault = enter(Op::GlobalUnlock)) return as_result<BOOL>(*fault);
  Block* b = clipboard().blocks.find(memory);
  if (b == nullptr || b->locks == 0) return FALSE;
  return --b->locks > 0 ? TRUE : FALSE;  // still locked
}

SIZE_T WINAPI GlobalSize(HGLOBAL memory) {
  if (const auto fault = enter(Op::GlobalSize)) return as_result<SIZE_T>(*fault);
  const Block* b = clipboard().blocks.find(memory);
  return b != nullptr ? b->bytes.size() : 0;
}

HGLOBAL WINAPI GlobalFree(HGLOBAL memory) {
  if (const auto fault = enter(Op::GlobalFree)) return as_result<HGLOBAL>(*fault);
  // The clipboard's own block is not the program's to free.
  if (memory == clipboard().given || clipboard().blocks.records.erase(memory) == 0) return memory;
  return nullptr;
}

BOOL WINAPI OpenClipboard(HWND owner) {
  if (const auto fault = enter(Op::OpenClipboard)) return as_result<BOOL>(*fault);
  Clipboard& c = clipboard();
  // Open by another window, it stays that one's; the same opens it again.
  if ((c.open && c.opener != owner) || (owner != nullptr && find_window(owner) == nullptr))
    return FALSE;
  c.open = true;
  c.opener = owner;
  take_host_text();
  return TRUE;
}

BOOL WINAPI CloseClipboard(void) {
  if (const auto fault = enter(Op::CloseClipboard)) return as_result<BOOL>(*fault);
  Clipboard& c = clipboard();
  if (!c.open) return FALSE;
  c.open = false;
  return TRUE;
}

BOOL WINAPI EmptyClipboard(void) {
  if (const auto fault = enter(Op::EmptyClipboard)) return as_result<BOOL>(*fault);
  Clipboard& c = clipboard();
  if (!c.open) return FALSE;
  drop_given();
  c.owner = c.opener;
  c.has_text = false;
  c.text.clear();
  return TRUE;
}

HANDLE WINAPI SetClipboardData(UINT format, HANDLE data) {
  if (const auto fault = enter(Op::SetClipboardData)) return as_result<HANDLE>(*fault);
  Clipboard& c = clipboard();
  // Only text, by the window that emptied the clipboard while it has it open.
  const Block* b = c.blocks.find(data);
  if (!c.open || c.owner == nullptr || c.owner != c.opener || format != CF_UNICODETEXT ||
      b == nullptr) {
    return nullptr;
  }
  const std::string text = utf8::from_utf16(text_of(*b));
  // The block is the clipboard's now: its text is kept, the block let go.
  c.blocks.records.erase(data);
  put_clipboard_text(text.c_str());
  return data;
}

HANDLE WINAPI GetClipboardData(UINT format) {
  if (const auto fault = enter(Op::GetClipboardData)) return as_result<HANDLE>(*fault);
  Clipboard& c = clipboard();
  if (!c.open || format != CF_UNICODETEXT || !c.has_text) return nullptr;
  drop_given();
  Block b;
  b.bytes.resize((c.text.size() + 1) * 2);
  std::copy(reinterpret_cast<const uint8_t*>(c.text.data()),
            reinterpret_cast<const uint8_t*>(c.text.data() + c.text.size()), b.bytes.begin());
  c.given = c.blocks.add(Kind::memory, std::move(b));
  return c.given;
}
