// Placeholder translation unit until the Bullet and SQLite back ends land.
namespace fc {}
