// The GL driver keeps allocations and threads of its own until the process
// ends; the leak checker must not judge them (and its tracer can crash on
// the driver's threads). The window's tests turn it off here, in code,
// because test discovery cannot pass a second environment variable.
extern "C" int __lsan_is_turned_off() { return 1; }
