// Start and screen: starting and stopping the platform and what it says about the
// machine it runs on.
#include <cstring>

#include "host/dos/memory.h"
#include "host/stylink/errors.h"
#include "host/stylink/families.h"
#include "host/stylink/platform.h"

namespace stylink {

namespace {

// The binding hands over the start-up value 3; the platform accepts any value and
// reports success.
std::uint16_t Initialise(Platform& p, std::uint16_t /*startupValue*/) {
    p.initialised = true;
    return kOk;
}

// The program ends: the recovery copy in hand reaches the disk first.
void Terminate(Platform& p) {
    p.initialised = false;
    FinishRecovery(p);
}

void ClearScreen(Platform& p) {
    std::memset(dos::FarPointer(p.graphics.screenPixels), 0, display::kScreenBytesPerRow * display::kScreenHeight);
    p.display.ScreenChanged();
}

void SetStartupMode(Platform& p, std::uint16_t mode) { p.startupMode = mode; }

std::uint16_t GetDeviceType(Platform& p) { return p.deviceType; }

std::uint16_t GetScreenOrientation(Platform&) { return 0; }

void GetDisplaySize(Platform&, std::int16_t* width, std::int16_t* height) {
    *width = display::kScreenWidth;
    *height = display::kScreenHeight;
}

std::uint32_t GetTickCount(Platform& p) {
    p.events.clockRead = true;
    return p.display.NowMs();
}

}  // namespace

void RegisterStartOps(OpTable& t) {
    t.Add<op::Initialise>(Initialise);
    t.Add<op::Terminate>(Terminate);
    t.Add<op::ClearScreen>(ClearScreen);
    t.Add<op::SetStartupMode>(SetStartupMode);
    t.Add<op::GetDeviceType>(GetDeviceType);
    t.Add<op::GetScreenOrientation>(GetScreenOrientation);
    t.Add<op::GetDisplaySize>(GetDisplaySize);
    t.Add<op::GetTickCount>(GetTickCount);
}

}  // namespace stylink
