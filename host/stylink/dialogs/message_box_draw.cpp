#include "host/stylink/dialogs/message_box.h"

namespace stylink {

// The box is not drawn until the platform's drawing and fonts exist; it is answered
// and reported all the same.
void DrawMessageBox(Platform&, const MessageBoxLayout&, int) {}

}  // namespace stylink
