#pragma once

// How readers report what they find. The item and load callbacks are always called, so
// both must be set; the QIF reader skips an unset category or memorized-item callback.

#include <functional>

class TParsedTransaction;
class TParsedCategory;

// One kept transaction; from then on it belongs to the receiver, which frees it.
using TImportItemCallback = std::function<void(TParsedTransaction* T)>;
// One category of a QIF category list.
using TImportCategoryItemCallback = std::function<void(TParsedCategory* C)>;
// One memorized transaction of a QIF file.
using TImportMemorizedItemCallback = std::function<void(TParsedTransaction* C)>;
// The reader starts over from the first line: discard what it reported so far.
using TImportResetCallback = std::function<void()>;
// loadmode 0 at the start, 1 for progress (a position in the work), 2 at the end;
// returning false during progress stops the reader.
using TLoadCallback = std::function<bool(int loadmode, int progress)>;
