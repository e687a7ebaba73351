// The dispatcher: any bytes as a verb name, with as many argument cells as
// the verb takes (up to the table's largest arity for a name that is no
// verb). Integer cells take any value; a pointer cell is null or a record of
// the kind the verb expects that the harness made and still owns: a display
// (made by wrNewDisplay, one whose creation failed, or a zeroed record the
// library never handed out, which every verb refuses), a frame, a title, an
// event, a place to write a number. A
// name that is no verb gives 106 and runs nothing.
#include "Say.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "Debug.h"
#include "Display.h"
#include "common.h"
#include "sim.h"
#include "tarn.h"

namespace {

const wr_verb* find_verb(const std::string& name) {
  for (const wr_verb* const* v = wr_verbs; *v != nullptr; v++) {
    if (name == (*v)->name) return *v;
  }
  return nullptr;
}

// The records one input may point its cells at.
struct Owned {
  wrDisplay* made = nullptr;    // by wrNewDisplay
  wrDisplay* failed = nullptr;  // by wrNewDisplay, whose window could not be made
  wrDisplay zeroed = {};        // not the library's
  wrFrame* frame = nullptr;
  std::string title;
  wrEvent event = {};     // what the event verbs fill in
  int32_t place[2] = {};  // what display-mouse and display-size write to
};

// Cell i of the verb: null, or a record of the kind the verb expects there
// (for a display, the one made, the failed one or the zeroed one).
uintptr_t pointer_cell(const std::string& verb, uint32_t i, Owned& owned, tarn_fuzz::Bytes& in) {
  const uint32_t choice = in.below(5);
  if (choice == 0) return 0;
  if ((verb == "display-new" && i == 3) || (verb == "display-set-title" && i == 1))
    return reinterpret_cast<uintptr_t>(owned.title.c_str());
  if (verb == "display-show-frame" && i == 1) return reinterpret_cast<uintptr_t>(owned.frame);
  if (verb == "event-next" || verb == "event-wait")
    return reinterpret_cast<uintptr_t>(&owned.event);
  if ((verb == "display-mouse" || verb == "display-size") && i > 0)
    return reinterpret_cast<uintptr_t>(&owned.place[i - 1]);
  wrDisplay* const displays[] = {owned.made, owned.failed, &owned.zeroed, &owned.zeroed};
  return reinterpret_cast<uintptr_t>(displays[choice - 1]);
}

// wrSay with the first n cells, each passed as its kind: an integer as an
// unsigned, a pointer as a pointer.
template <size_t next, typename... Done>
int say(const char* verb, const wr_arg_kind* kinds, const uintptr_t* cells, size_t n,
        Done... done) {
  if constexpr (next == WR_VERB_MAX_ARGS) {
    return wrSay(verb, done...);
  } else {
    if (next == n) return wrSay(verb, done...);
    if (kinds[next] == WR_ARG_INT) {
      return say<next + 1>(verb, kinds, cells, n, done..., static_cast<unsigned>(cells[next]));
    }
    return say<next + 1>(verb, kinds, cells, n, done..., reinterpret_cast<void*>(cells[next]));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tarn_fuzz::Bytes in(data, size);
  tarn_fuzz::fresh_platform();
  __wr_set_debug_level(WR_LOG_ASSERT);
  Owned owned;
  owned.title = in.text(in.below(64));
  if (in.below(2) == 0) owned.made = wrNewDisplay(1 + in.below(400), 1 + in.below(400), "say");
  if (in.below(2) == 0) {
    sim_fail("CreateWindowExA", 1, 0);
    owned.failed = wrNewDisplay(320, 240, "failed");
  }
  owned.frame = wrNewFrame(1 + in.below(64), 1 + in.below(64));
  // At most 64 verbs an input, so that an input's cost stays bounded as
  // libFuzzer lets inputs grow.
  for (int said = 0; said < 64 && !in.empty(); said++) {
    const std::string name = in.text(in.below(24));
    const wr_verb* verb = find_verb(name);
    if (verb == nullptr) {
      if (wrSay(name.c_str(), 0, 0, 0, 0) != WR_ERROR_NO_VERB || wrError() != WR_ERROR_NO_VERB) {
        std::abort();
      }
      continue;
    }
    std::vector<uintptr_t> cells;
    for (uint32_t i = 0; i < verb->args; i++) {
      cells.push_back(verb->kinds[i] == WR_ARG_INT ? in.u32() : pointer_cell(name, i, owned, in));
    }
    // A key at the next wait, so that a wait with a live window returns.
    if (name == "keyboard-wait-key" || name == "event-wait") sim_key(VK_SPACE, 0, SIM_AT_NEXT_WAIT);
    if (say<0>(verb->name, verb->kinds, cells.data(), cells.size()) != 0) std::abort();
  }
  wrSay("display-reset-fullscreen");
  if (owned.made != nullptr) wrFreeDisplay(owned.made);
  if (owned.failed != nullptr) wrFreeDisplay(owned.failed);
  wrFreeFrame(owned.frame);
  return 0;
}
