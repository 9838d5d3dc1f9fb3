#pragma once
// Which truck the menus show for the stored selection, and the garage's wrap-around.

namespace truck_on_show {

// The stored selection when it names one of `count` trucks; else truck 0, with one error line
// when `report` is set.
int Selected(int count, bool report);
// (value mod count) in 0..count-1, also for negative values.
int Wrap(int value, int count);

}  // namespace truck_on_show
