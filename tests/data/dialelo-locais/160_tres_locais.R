# Mixed full-sib and half-sib diallel of 5 parents at three locations, one
# plant per plot, for the tests of model 160 (and 161): the trial is written
# to 160_tres_locais.txt and fitted by REML with lme4; the numbers printed
# at the end are kept as constants in
# tests/test_dialelo_locais_uma_planta_execucao.cpp.
# Run: Rscript 160_tres_locais.R (in this folder).
#
# Full sibs: the 10 crosses among P1..P5 (X01..X10). Half sibs: each parent
# pollinated by unidentified fathers, whose common code POOL stands in the
# first parent's column (H1..H5); the file starts with a half-sib record, so
# POOL is the first parent of the file.
# y = block + 0.5 (A[p1] + A[p2]) + 0.5 (T[p1, loc] + T[p2, loc])
#     + C[cross, loc] + Q[cross] + P[incomplete block] + e,
# POOL one more entry of the parents' table (A) and of the cells (T); the
# two multi-membership terms replace the rows of placeholder terms. Blocks
# are fixed and nested in the locations; each block holds two incomplete
# blocks (factor 5). Unbalanced: 3, 2 and 3 blocks; 1 to 3 plants of a
# family in a block, a family now and then missing from a block; P5 and
# its families absent from the third location.
suppressMessages(library(lme4))
p <- 5
pares <- rbind(t(combn(p, 2)), cbind(0, 1:p))   # 0: POOL
nomesFam <- c(sprintf("X%02d", 1:10), sprintf("H%d", 1:p))
nf <- nrow(pares)
nl <- 3
blocos <- c(3, 2, 3)
codigo <- function(x) ifelse(x == 0, "POOL", sprintf("P%d", x))

gerar <- function(semente) {
  set.seed(semente)
  g <- rnorm(p + 1, 0, 1.2)                          # POOL, P1..P5
  tl <- matrix(rnorm((p + 1) * nl, 0, 0.7), p + 1, nl)
  s <- rnorm(nf, 0, 0.6)                             # families
  sl <- matrix(rnorm(nf * nl, 0, 0.6), nf, nl)       # family x location
  linhas <- list()
  id <- 0
  for (l in 1:nl) {
    for (b in 1:blocos[l]) {
      efeitoBloco <- 0.5 * b + 0.9 * l
      inc <- rnorm(2, 0, 0.6)
      ordem <- sample(nf)
      if (l == 1 && b == 1) ordem <- c(nf, setdiff(ordem, nf))   # a half-sib family first
      for (u in seq_along(ordem)) {
        j <- ordem[u]
        f <- pares[j, 1]
        m <- pares[j, 2]
        if (l == 3 && (m == 5 || f == 5)) next
        if (u > 1 && runif(1) < 0.12) next
        h <- if (u <= nf / 2) 1 else 2
        for (t in seq_len(sample(1:3, 1))) {
          id <- id + 1
          y <- 20 + efeitoBloco + 0.5 * (g[f + 1] + g[m + 1]) + 0.5 * (tl[f + 1, l] + tl[m + 1, l]) + sl[j, l] +
            s[j] + inc[h] + rnorm(1, 0, 1)
          linhas[[id]] <- data.frame(local = sprintf("L%d", l), ind = sprintf("I%03d", id),
                                     pai = codigo(f), mae = codigo(m),
                                     bloco = sprintf("L%dB%d", l, b), cel = sprintf("%sL%d", nomesFam[j], l),
                                     cruz = nomesFam[j], inc = sprintf("L%dB%dI%d", l, b, h),
                                     arv = t, y = round(y, 3))
        }
      }
    }
  }
  do.call(rbind, linhas)
}

# Replaces the rows of the placeholder term `termo` by the multi-membership
# rows: 0.5 for the level named in chave1 and 0.5 for that in chave2.
trocar <- function(lf, Zt, d, termo, chave1, chave2) {
  k <- which(names(lf$reTrms$cnms) == termo)
  linhas <- (lf$reTrms$Gp[k] + 1):lf$reTrms$Gp[k + 1]
  niveis <- levels(lf$reTrms$flist[[termo]])
  Z <- matrix(0, length(niveis), nrow(d))
  for (i in seq_len(nrow(d))) {
    a <- match(chave1[i], niveis)
    b <- match(chave2[i], niveis)
    Z[a, i] <- Z[a, i] + 0.5
    Z[b, i] <- Z[b, i] + 0.5
  }
  Zt[linhas, ] <- Z
  Zt
}

ajustar <- function(d) {
  genitores <- sort(unique(c(as.character(d$Pai), as.character(d$Mae))))
  celulas <- sort(unique(c(paste(d$Pai, d$Local, sep = ":"), paste(d$Mae, d$Local, sep = ":"))))
  d$Genitor <- factor(genitores[(seq_len(nrow(d)) - 1) %% length(genitores) + 1], levels = genitores)
  d$GenLoc <- factor(celulas[(seq_len(nrow(d)) - 1) %% length(celulas) + 1], levels = celulas)
  lf <- lFormula(Y ~ 0 + Bloco + (1 | Genitor) + (1 | GenLoc) + (1 | Celula) + (1 | Cruz) + (1 | Inc),
                 data = d, REML = TRUE)
  Zt <- as.matrix(lf$reTrms$Zt)
  Zt <- trocar(lf, Zt, d, "Genitor", as.character(d$Pai), as.character(d$Mae))
  Zt <- trocar(lf, Zt, d, "GenLoc", paste(d$Pai, d$Local, sep = ":"), paste(d$Mae, d$Local, sep = ":"))
  lf$reTrms$Zt <- as(Matrix::Matrix(Zt, sparse = TRUE), "dgCMatrix")
  dev <- do.call(mkLmerDevfun, lf)
  opt <- optimizeLmer(dev, control = list(xtol_abs = 1e-12, ftol_abs = 1e-14))
  mkMerMod(environment(dev), opt, lf$reTrms, fr = lf$fr)
}

nomes <- c("Local", "Ind", "Pai", "Mae", "Bloco", "Celula", "Cruz", "Inc", "Arvore", "Y")
# The first seed from 1 whose REML estimates are all clearly positive.
for (semente in 1:200) {
  d <- gerar(semente)
  write.table(d, "160_tres_locais.txt", quote = FALSE, row.names = FALSE, col.names = nomes)
  d <- read.table("160_tres_locais.txt", header = TRUE, stringsAsFactors = TRUE)
  m <- ajustar(d)
  vc <- as.data.frame(VarCorr(m))
  if (all(vc$vcov > 0.1)) break
}
cat("semente:", semente, " registros:", nrow(d), " meios-irmaos:", sum(d$Pai == "POOL"), "\n")
print(vc[, c("grp", "vcov")], digits = 10)
v <- setNames(vc$vcov, vc$grp)
cat("media geral:", format(mean(fixef(m)), digits = 12), "\n")
cat("genitores (A):\n")
print(ranef(m)$Genitor, digits = 10)
cat("celulas (T):\n")
print(ranef(m)$GenLoc, digits = 10)
cat("familias (CEC):\n")
print(ranef(m)$Cruz, digits = 10)

# The plants' additive values and dominance deviations of the report, the
# ratios chosen record by record (half sib: parent 1 is POOL):
#   a = 0.5 S + r (y - m),  m = 0.5 S + B + C + 0.5 T + Q + P,
#   r = 0.75 Va / Vres (half sib) or 0.5 Va / Vres (full sib),
#   d = k (y - every fitted effect) + Q,  k = 4 or 3 times Vfam / Vres.
A <- setNames(ranef(m)$Genitor[, 1], rownames(ranef(m)$Genitor))
T <- setNames(ranef(m)$GenLoc[, 1], rownames(ranef(m)$GenLoc))
C <- setNames(ranef(m)$Celula[, 1], rownames(ranef(m)$Celula))
Q <- setNames(ranef(m)$Cruz[, 1], rownames(ranef(m)$Cruz))
P <- setNames(ranef(m)$Inc[, 1], rownames(ranef(m)$Inc))
B <- fixef(m)
names(B) <- sub("^Bloco", "", names(B))
S <- A[as.character(d$Pai)] + A[as.character(d$Mae)]
TT <- T[paste(d$Pai, d$Local, sep = ":")] + T[paste(d$Mae, d$Local, sep = ":")]
ajustado <- 0.5 * S + B[as.character(d$Bloco)] + C[as.character(d$Celula)] + 0.5 * TT + Q[as.character(d$Cruz)] +
  P[as.character(d$Inc)]
meio <- d$Pai == "POOL"
r <- ifelse(meio, 0.75, 0.5) * v["Genitor"] / v["Residual"]
k <- ifelse(meio, 4, 3) * v["Cruz"] / v["Residual"]
a <- 0.5 * S + r * (d$Y - ajustado)
dd <- k * (d$Y - ajustado) + Q[as.character(d$Cruz)]
ordem <- order(-a)
cat("plantas de maior a (bloco, familia, arvore, a, d):\n")
print(data.frame(bloco = d$Bloco, cruz = d$Cruz, arv = d$Arvore, a = a, d = dd)[ordem[1:6], ], digits = 10)
