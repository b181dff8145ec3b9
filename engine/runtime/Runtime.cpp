// Placeholder translation unit until the run-time layer lands.
namespace rt {}
