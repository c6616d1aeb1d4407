// The error tone of the forms.
#include "kurvomat/forms/form_beep.h"

#include "platform/console.h"

namespace kurvomat {

void FormBeep() {
  platform::Sound(500, 25);
}

}  // namespace kurvomat
