#include "engine/jobs/RangePaces.h"

namespace engine {

RangePaces::Entry* RangePaces::Find(const std::type_info& body) {
  for (Entry& e : entries_)
    if (e.body == &body) return &e;
  return nullptr;
}

double RangePaces::Guess(const std::type_info& body) {
  Entry* e = Find(body);
  if (!e || e->untimed >= kRetimeAfter) return -1;
  ++e->untimed;
  return e->secondsPerIndex;
}

void RangePaces::Note(const std::type_info& body, double secondsPerIndex) {
  // Plain function pointers share one type whatever function they point to: no pace for them.
  if (body == typeid(void (*)(int))) return;
  Entry* e = Find(body);
  if (!e) {
    e = &entries_[next_];
    next_ = (next_ + 1) % entries_.size();
    e->body = &body;
  }
  e->secondsPerIndex = secondsPerIndex;
  e->untimed = 0;
}

}  // namespace engine
