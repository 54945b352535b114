// Serves a folder over http on 127.0.0.1 with Debian's nginx, as a school's
// server would with its stock types (/etc/nginx/mime.types), from a server
// block of the test's own: a free port, and a prefix of its own for the
// configuration, the pid file, the logs and the temporary files, so that
// tests beside it and the machine's own nginx are never touched.
//     const site = await startSite(folder);  ... site.url ...  await site.stop();
//     node nginx-site.js FOLDER   prints the address, serves until stopped
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const http = require('http');
const net = require('net');
const os = require('os');
const path = require('path');

const nginx = '/usr/sbin/nginx';
// nginx starts in well under a second on a quiet machine.
const startDeadlineMs = 60000;

// A port nothing listens on now, on 127.0.0.1.
function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.on('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const port = probe.address().port;
      probe.close(() => resolve(port));
    });
  });
}

function configuration(prefix, folder, port) {
  // As root, nginx's workers would otherwise run as nobody, who cannot read
  // a test's private temporary folder.
  const user = process.getuid && process.getuid() === 0 ? 'user root;\n' : '';
  const temp = name => `${name}_temp_path ${path.join(prefix, name)};\n`;
  return `${user}daemon off;
worker_processes 1;
pid ${path.join(prefix, 'nginx.pid')};
error_log ${path.join(prefix, 'error.log')};
events { worker_connections 64; }
http {
  include /etc/nginx/mime.types;
  default_type application/octet-stream;
  access_log ${path.join(prefix, 'access.log')};
  ${['client_body', 'proxy', 'fastcgi', 'uwsgi', 'scgi'].map(temp).join('  ')}
  server {
    listen 127.0.0.1:${port};
    root ${path.resolve(folder)};
    index index.html;
  }
}
`;
}

// Whether anything answers http at the address.
function answers(url) {
  return new Promise(resolve => {
    const request = http.get(url, response => {
      response.resume();
      resolve(true);
    });
    request.on('error', () => resolve(false));
    request.setTimeout(5000, () => request.destroy());
  });
}

function sleep(ms) {
  return new Promise(resolve => setTimeout(resolve, ms));
}

// Starts nginx on the folder and returns { url, stop }, once it answers.
// A port taken between its choice and nginx's bind is tried again.
async function startSite(folder) {
  const prefix = fs.mkdtempSync(path.join(os.tmpdir(), 'plavorin-nginx-'));
  const conf = path.join(prefix, 'nginx.conf');
  const errorLog = path.join(prefix, 'error.log');
  for (let attempt = 0; attempt < 5; ++attempt) {
    const port = await freePort();
    fs.writeFileSync(conf, configuration(prefix, folder, port));
    const server = spawn(nginx, ['-p', prefix, '-c', conf, '-e', errorLog],
                         { stdio: ['ignore', 'ignore', 'pipe'] });
    let errors = '';
    server.stderr.on('data', chunk => { errors += chunk; });
    let ended = false;
    const exited = new Promise(resolve => server.on('exit', () => {
      ended = true;
      resolve();
    }));
    // nginx's workers outlive a master killed outright: if this process
    // ends first, the master is asked to stop them.
    const stopAtExit = () => server.kill('SIGTERM');
    process.on('exit', stopAtExit);
    const url = `http://127.0.0.1:${port}/`;
    const deadline = Date.now() + startDeadlineMs;
    while (!ended && Date.now() < deadline && !(await answers(url)))
      await sleep(100);
    if (!ended && Date.now() < deadline) {
      return {
        url,
        async stop() {
          server.kill('SIGTERM');
          await exited;
          process.removeListener('exit', stopAtExit);
          fs.rmSync(prefix, { recursive: true, force: true });
        },
      };
    }
    server.kill('SIGTERM');
    await exited;
    process.removeListener('exit', stopAtExit);
    const log = errors + (fs.existsSync(errorLog) ? fs.readFileSync(errorLog, 'utf8') : '');
    if (!/Address already in use/.test(log))
      throw new Error('nginx did not start on ' + url + ':\n' + log);
  }
  throw new Error('nginx found no free port in five tries');
}

module.exports = { startSite, freePort };

if (require.main === module) {
  startSite(process.argv[2]).then(site => {
    console.log(site.url);
    const stop = () => site.stop().then(() => process.exit(0));
    process.on('SIGTERM', stop);
    process.on('SIGINT', stop);
  }, error => {
    console.error(error.message);
    process.exit(1);
  });
}
