// The error tone of the forms.
#pragma once

namespace kurvomat {

// 500 Hz for 25 ms, then silence. Headless the platform only counts it.
void FormBeep();

}  // namespace kurvomat
