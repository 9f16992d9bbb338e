// Another question like the one on screen: the same statements on numbers drawn at random, until
// a set makes the question worth asking. No DOM here: the tests drive the draw in Node.

// How many sets of numbers it tries, and the values it draws from: a small range, so that equal
// values come up.
export const TRIES = 300;
export const LARGEST = 5;

export const randomValue = () => Math.floor(Math.random() * (LARGEST + 1));

// The numbers a visit has shown, with these added ("3,3,1,3" each).
export const withShown = (shown, numbers) => {
  const key = numbers.join(",");
  return shown.includes(key) ? shown : [...shown, key];
};

// Draws count values at a time with draw(), skipping any set already shown or tried, and gives
// each new set to attempt(numbers), which returns undefined to go on drawing. Returns { numbers,
// made } with what attempt returned otherwise, or null once TRIES sets have been drawn.
export function drawAnother(count, shown, attempt, draw = randomValue) {
  const tried = new Set(shown);
  for (let tries = 0; tries < TRIES; tries++) {
    const numbers = Array.from({ length: count }, () => draw());
    const key = numbers.join(",");
    if (tried.has(key)) continue;
    tried.add(key);
    const made = attempt(numbers);
    if (made !== undefined) return { numbers, made };
  }
  return null;
}
