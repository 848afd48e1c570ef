// The end of a print job: the port is asked how the job stands until its printer
// has all of it, the user cancels, or a fault box is answered with Cancel.
#include "host/bios/bios.h"
#include "src/print/print.h"

u16 FinishJob() {
    const auto kind = static_cast<bios::PortKind>(printer.portKind);
    for (;;) {
        u16 error = LookForCancel();
        if (error != 0) return error;
        switch (bios::EndPrinterJob(kind, printer.portNumber)) {
            case bios::JobEnd::printed: return 0;
            case bios::JobEnd::printing: break;
            case bios::JobEnd::lost: error = AskPrinterFault(kNotConnected); break;
            case bios::JobEnd::stuck: error = AskPrinterFault(kNotReady); break;
        }
        if (error != 0) return error;
    }
}
