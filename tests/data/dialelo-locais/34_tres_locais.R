# Half diallel of 6 parents at three locations, one plant per plot, for the
# tests of model 34 (and 41): the trial is written to 34_tres_locais.txt and
# fitted by REML with lme4; the numbers printed at the end are kept as
# constants in tests/test_dialelo_locais_uma_planta_execucao.cpp.
# Run: Rscript 34_tres_locais.R (in this folder).
#
# y = block + 0.5 (A[p1] + A[p2]) + 0.5 (T[p1, loc] + T[p2, loc])
#     + C[cross, loc] + Q[cross] + e:
# both parents enter each record with the coefficient 0.5 through one table
# of parents (A) and through their cells at the record's location (T), so
# the two terms are multi-membership designs replacing the rows of
# placeholder terms. Blocks are fixed and nested in the locations.
# Unbalanced: 3, 2 and 3 blocks; 1 to 3 plants of a cross in a block, a
# cross now and then missing from a block; parent P6 and its crosses absent
# from the third location.
suppressMessages(library(lme4))
p <- 6
pares <- t(combn(p, 2))                      # 15 crosses, every pair once
nc <- nrow(pares)
nl <- 3
blocos <- c(3, 2, 3)

gerar <- function(semente) {
  set.seed(semente)
  g <- rnorm(p, 0, 1.2)                       # parents
  tl <- matrix(rnorm(p * nl, 0, 0.7), p, nl)  # parent x location
  s <- rnorm(nc, 0, 0.6)                      # crosses
  sl <- matrix(rnorm(nc * nl, 0, 0.6), nc, nl)  # cross x location
  linhas <- list()
  id <- 0
  for (l in 1:nl) {
    for (b in 1:blocos[l]) {
      efeitoBloco <- 0.5 * b + 0.9 * l
      for (j in sample(nc)) {
        f <- pares[j, 1]
        m <- pares[j, 2]
        if (l == 3 && m == 6) next
        if (runif(1) < 0.12) next
        for (t in seq_len(sample(1:3, 1))) {
          id <- id + 1
          y <- 20 + efeitoBloco + 0.5 * (g[f] + g[m]) + 0.5 * (tl[f, l] + tl[m, l]) + sl[j, l] + s[j] +
            rnorm(1, 0, 1)
          linhas[[id]] <- data.frame(local = sprintf("L%d", l), ind = sprintf("I%03d", id),
                                     pai = sprintf("P%d", f), mae = sprintf("P%d", m),
                                     bloco = sprintf("L%dB%d", l, b), cel = sprintf("X%02dL%d", j, l),
                                     cruz = sprintf("X%02d", j), arv = t, y = round(y, 3))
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
  # Placeholders that name every level at least once.
  d$Genitor <- factor(genitores[(seq_len(nrow(d)) - 1) %% length(genitores) + 1], levels = genitores)
  d$GenLoc <- factor(celulas[(seq_len(nrow(d)) - 1) %% length(celulas) + 1], levels = celulas)
  lf <- lFormula(Y ~ 0 + Bloco + (1 | Genitor) + (1 | GenLoc) + (1 | Celula) + (1 | Cruz), data = d, REML = TRUE)
  Zt <- as.matrix(lf$reTrms$Zt)
  Zt <- trocar(lf, Zt, d, "Genitor", as.character(d$Pai), as.character(d$Mae))
  Zt <- trocar(lf, Zt, d, "GenLoc", paste(d$Pai, d$Local, sep = ":"), paste(d$Mae, d$Local, sep = ":"))
  lf$reTrms$Zt <- as(Matrix::Matrix(Zt, sparse = TRUE), "dgCMatrix")
  dev <- do.call(mkLmerDevfun, lf)
  opt <- optimizeLmer(dev, control = list(xtol_abs = 1e-12, ftol_abs = 1e-14))
  list(m = mkMerMod(environment(dev), opt, lf$reTrms, fr = lf$fr), d = d)
}

nomes <- c("Local", "Ind", "Pai", "Mae", "Bloco", "Celula", "Cruz", "Arvore", "Y")
# The first seed from 1 whose REML estimates are all clearly positive.
for (semente in 1:200) {
  d <- gerar(semente)
  write.table(d, "34_tres_locais.txt", quote = FALSE, row.names = FALSE, col.names = nomes)
  d <- read.table("34_tres_locais.txt", header = TRUE, stringsAsFactors = TRUE)
  ajuste <- ajustar(d)
  m <- ajuste$m
  vc <- as.data.frame(VarCorr(m))
  if (all(vc$vcov > 0.1)) break
}
cat("semente:", semente, " registros:", nrow(d), "\n")
print(vc[, c("grp", "vcov")], digits = 10)
v <- setNames(vc$vcov, vc$grp)
media <- mean(fixef(m))
cat("media geral:", format(media, digits = 12), "\n")
cat("genitores (A):\n")
print(ranef(m)$Genitor, digits = 10)
cat("celulas (T):\n")
print(ranef(m)$GenLoc, digits = 10)
cat("cruzamentos (CEC):\n")
print(ranef(m)$Cruz, digits = 10)
cat("cruzamento x local (Vint(d)):\n")
print(head(ranef(m)$Celula, 6), digits = 10)

# The plants' additive values and dominance deviations of the report:
#   a = 0.5 S + H2A (y - m),  m = 0.5 S + B + C + 0.5 T + Q,  H2A = 0.5 Va / Vres,
#   d = k (y - every fitted effect) + Q,  k = 3 Vfam / Vres.
A <- setNames(ranef(m)$Genitor[, 1], rownames(ranef(m)$Genitor))
T <- setNames(ranef(m)$GenLoc[, 1], rownames(ranef(m)$GenLoc))
C <- setNames(ranef(m)$Celula[, 1], rownames(ranef(m)$Celula))
Q <- setNames(ranef(m)$Cruz[, 1], rownames(ranef(m)$Cruz))
B <- fixef(m)
names(B) <- sub("^Bloco", "", names(B))
S <- A[as.character(d$Pai)] + A[as.character(d$Mae)]
TT <- T[paste(d$Pai, d$Local, sep = ":")] + T[paste(d$Mae, d$Local, sep = ":")]
ajustado <- 0.5 * S + B[as.character(d$Bloco)] + C[as.character(d$Celula)] + 0.5 * TT + Q[as.character(d$Cruz)]
H2A <- 0.5 * v["Genitor"] / v["Residual"]
k <- 3 * v["Cruz"] / v["Residual"]
a <- 0.5 * S + H2A * (d$Y - ajustado)
dev <- d$Y - ajustado
dd <- k * dev + Q[as.character(d$Cruz)]
ordem <- order(-a)
cat("plantas de maior a (bloco, cruzamento, arvore, a, d):\n")
print(data.frame(bloco = d$Bloco, cruz = d$Cruz, arv = d$Arvore, a = a, d = dd)[ordem[1:5], ], digits = 10)
