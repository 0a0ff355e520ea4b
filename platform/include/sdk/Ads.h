#pragma once

namespace sdk {

class App;

// Outcome of initialising an SDK service.
enum class InitResult { SUCCESS, FAILED };

namespace ads {

// Starts the ads service with `app` (recorded; always succeeds).
InitResult initialize(const App& app);

} // namespace ads
} // namespace sdk
