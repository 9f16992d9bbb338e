// What leaves the page: text copied to the clipboard, a file saved. Each puts a scratch element
// in the page for a moment, as the browser needs one, and takes it out again.

// Copies text, then says(word): copied or notCopied.
export function copyText(text, says) {
  const fallback = () => {
    // Where the clipboard API is not offered (older browsers, some pages from disk).
    const scratch = document.createElement("textarea");
    scratch.value = text;
    document.body.append(scratch);
    scratch.select();
    const done = document.execCommand("copy");
    scratch.remove();
    says(done ? "copied" : "notCopied");
  };
  if (navigator.clipboard && navigator.clipboard.writeText) {
    navigator.clipboard.writeText(text).then(() => says("copied"), fallback);
  } else {
    fallback();
  }
}

// Saves what is given (text, or a zip's bytes) as a file of that type and name.
export function saveFile(content, type, name) {
  const link = document.createElement("a");
  link.href = URL.createObjectURL(new Blob([content], { type }));
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 0);
}
