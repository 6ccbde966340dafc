// Starts `node src/main.js` on a free loopback port for a test and stops it afterwards.

import { spawn } from "node:child_process";
import { fileURLToPath } from "node:url";
import path from "node:path";

const serverDir = path.dirname(path.dirname(fileURLToPath(import.meta.url)));

/** Resolves with {url, host, port, child, stop()} once the server prints its "listening" line. */
export function startServer(env = {}) {
  return new Promise((resolve, reject) => {
    const child = spawn(process.execPath, [path.join(serverDir, "src/main.js")], {
      cwd: serverDir,
      env: { ...process.env, HOST: "127.0.0.1", PORT: "0", ...env },
      stdio: ["ignore", "pipe", "pipe"],
    });
    let output = "";
    let stderr = "";
    child.stderr.on("data", (chunk) => { stderr += chunk; });
    const timer = setTimeout(() => {
      child.kill("SIGKILL");
      reject(new Error(`server did not start: ${output}${stderr}`));
    }, 10000);
    child.stdout.on("data", (chunk) => {
      output += chunk;
      const match = output.match(/^listening (\S+):(\d+)$/m);
      if (match && timer) {
        clearTimeout(timer);
        const [, host, port] = match;
        resolve({
          host,
          port: Number(port),
          url: `http://${host}:${port}`,
          child,
          stderr: () => stderr,
          stop: () => stopChild(child),
        });
      }
    });
    child.once("exit", (code) => {
      clearTimeout(timer);
      reject(new Error(`server exited (${code}): ${output}${stderr}`));
    });
  });
}

function stopChild(child) {
  if (child.exitCode !== null) return Promise.resolve();
  return new Promise((resolve) => {
    const killer = setTimeout(() => child.kill("SIGKILL"), 5000);
    child.once("exit", () => {
      clearTimeout(killer);
      resolve();
    });
    child.kill("SIGTERM");
  });
}

export async function getJson(url) {
  const res = await fetch(url);
  return res.json();
}
